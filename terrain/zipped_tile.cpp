// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/zipped_tile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "files/file_descriptor.h"
#include "terrain/libzip_library.h"
#include "terrain/post_grid.h"

namespace wayquill {
namespace {

struct ArchiveCloser {
    const LibZip* zip = nullptr;
    // Read only: nothing to write back.
    void operator()(zip_t* archive) const { zip->discard(archive); }
};
struct MemberCloser {
    const LibZip* zip = nullptr;
    void operator()(zip_file_t* member) const { zip->fclose(member); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

Archive openArchive(const LibZip& zip, const std::string& fileName) {
    // Opened here rather than by libzip, so that a named pipe cannot hang the program.
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Archive(nullptr, ArchiveCloser{&zip});
    Archive archive(zip.fdopen(file.get(), 0, nullptr), ArchiveCloser{&zip});
    // libzip closes the descriptor with the archive; on failure it stays ours.
    if (archive) file.release();
    return archive;
}

bool isTileMember(std::string_view memberName, std::string_view wanted) {
    const std::size_t slash = memberName.find_last_of('/');
    const std::string_view last =
        slash == std::string_view::npos ? memberName : memberName.substr(slash + 1);
    const auto lowered = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return last.size() == wanted.size() &&
           std::equal(last.begin(), last.end(), wanted.begin(),
                      [&](char a, char b) { return lowered(a) == lowered(b); });
}

std::optional<UnzippedTile> unzipMember(const LibZip& zip, zip_t* archive, zip_uint64_t index,
                                        std::size_t size) {
    const Member member(zip.fopenIndex(archive, index, 0), MemberCloser{&zip});
    if (!member) return std::nullopt;
    // Not zeroed first: every byte is written by the reading below.
    UnzippedTile tile{std::make_unique_for_overwrite<std::byte[]>(size), size};
    std::size_t read = 0;
    while (read < size) {
        const zip_int64_t count = zip.fread(member.get(), tile.bytes.get() + read, size - read);
        if (count <= 0) return std::nullopt;
        read += static_cast<std::size_t>(count);
    }
    // Reading on to the end has libzip check the member's checksum; it must end there, too.
    std::byte beyond{};
    if (zip.fread(member.get(), &beyond, 1) != 0) return std::nullopt;
    return tile;
}

}  // namespace

std::optional<UnzippedTile> unzipTile(const std::string& fileName, TileKey key) {
    const LibZip* zip = libZip();
    if (!zip) return std::nullopt;
    const Archive archive = openArchive(*zip, fileName);
    if (!archive) return std::nullopt;
    const std::string wanted = tileName(key) + ".hgt";
    const zip_int64_t count = zip->getNumEntries(archive.get(), 0);
    for (zip_int64_t entry = 0; entry < count; ++entry) {
        const auto index = static_cast<zip_uint64_t>(entry);
        const char* name = zip->getName(archive.get(), index, 0);
        if (!name || !isTileMember(name, wanted)) continue;
        zip_stat_t status;
        zip->statInit(&status);
        if (zip->statIndex(archive.get(), index, 0, &status) != 0 ||
            !(status.valid & ZIP_STAT_SIZE) || postsPerSideOfSize(status.size) == 0)
            continue;
        // The size is the one the zip's directory claims; a member that unzips shorter fails.
        if (auto tile =
                unzipMember(*zip, archive.get(), index, static_cast<std::size_t>(status.size)))
            return tile;
    }
    return std::nullopt;
}

}  // namespace wayquill
