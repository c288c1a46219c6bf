// Any plan file through a whole conversion run: whatever GPX file is written must be
// well-formed XML (pugixml parses it) in valid UTF-8, and nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>

#include "conversion/conversion_run.h"

namespace {

using namespace wayquill;

bool validUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80                 ? 1
                             : c >= 0xC2 && c <= 0xDF ? 2
                             : c >= 0xE0 && c <= 0xEF ? 3
                             : c >= 0xF0 && c <= 0xF4 ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
            (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F)) {
            return false;
        }
        i += length;
    }
    return true;
}

const std::string& scratchFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/wayquill-fuzz-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        return std::string(name);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The size picks the options, so that plain plan files serve as seeds.
    const bool trackpoints = size % 2 == 1;
    const int rate = 1 + static_cast<int>(size / 2 % 100);
    const std::string plan = scratchFolder() + "/plan.json";
    const std::string gpx = scratchFolder() + "/plan.gpx";
    {
        std::ofstream out(plan, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ::unlink(gpx.c_str());
    runConversion(
        {.planFileName = plan, .options = {.addTrackpoints = trackpoints, .rate_m = rate}});
    std::ifstream in(gpx, std::ios::binary);
    if (!in) return 0;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8) ||
        !validUtf8(text)) {
        __builtin_trap();
    }
    return 0;
}
