// SPDX-License-Identifier: GPL-3.0-or-later
// Any plan file through a whole conversion run: whatever GPX file is written must be valid GPX
// 1.1 as strictly as xmllint checks it (strict_gpx_checker.h), and nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "conversion/conversion_run.h"
#include "support/strict_gpx_checker.h"

namespace {

using namespace wayquill;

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
    if (!wayquill::testing::isStrictlyValidGpx(text)) __builtin_trap();
    return 0;
}
