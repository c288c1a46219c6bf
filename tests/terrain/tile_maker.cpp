// SPDX-License-Identifier: GPL-3.0-or-later
#include "tile_maker.h"

#include <zip.h>

#include <stdexcept>

namespace wayquill::testing {

// Builds terrain files for tests. postBytes writes a square grid of heights row by row, two
// big-endian bytes per post. writeZip packs named byte buffers into a zip archive through libzip,
// deflated or stored. The archive only points at each member's bytes, so they must stay alive
// until zip_close has written them.
std::string postBytes(int postsPerSide, const PostHeights& height) {
    std::string bytes;
    // Two bytes per post, so 3 posts per side need 18 bytes.
    bytes.reserve(2 * static_cast<std::size_t>(postsPerSide) * postsPerSide);
    for (int row = 0; row < postsPerSide; ++row) {
        for (int column = 0; column < postsPerSide; ++column) {
            // Only the low 16 bits are kept, so -1 becomes 0xffff and 300 becomes 0x012c, written
            // high byte first.
            const auto post = static_cast<unsigned>(height(row, column)) & 0xffffu;
            bytes += static_cast<char>(post >> 8);
            bytes += static_cast<char>(post & 0xffu);
        }
    }
    return bytes;
}

void writeZip(const std::filesystem::path& file, const std::vector<ZipMember>& members,
              bool compressed) {
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot make the zip " + file.string());
    for (const ZipMember& member : members) {
        // The bytes stay with the caller until zip_close has written them.
        zip_source_t* source =
            zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
        // A failed source is given index -1, so it shares the error path below.
        const zip_int64_t index =
            source ? zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 ||
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
            // Once zip_file_add succeeds, the archive owns the source, so the source is freed here
            // only when the add failed.
            if (source && index < 0) zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + member.name + " to " + file.string());
        }
    }
    // A failed zip_close leaves the archive open, so zip_discard frees it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write the zip " + file.string());
    }
}

}  // namespace wayquill::testing
