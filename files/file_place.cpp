// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <utility>

namespace wayquill {
namespace {

// The kernel's own limit of links followed in one lookup (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// "a/b/c" gives "a/b" and "c", "c" gives "." and "c", "/c" gives "/" and "c".
std::pair<std::string, std::string> splitLastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", std::string(path)};
    const std::string_view folder = path.substr(0, slash);
    return {folder.empty() ? "/" : std::string(folder), std::string(path.substr(slash + 1))};
}

// The folder as open(2) reaches it on the way to a file in it: "/." makes its last component
// an inner one, and the kernel's protected_symlinks check applies to the last component only.
// (It fits: the file's name took at least two bytes of the path, its slash and one letter.)
FileDescriptor openFolder(int base, const std::string& folder) {
    const std::string inner = folder + "/.";
    return FileDescriptor(::openat(base, inner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The rule of the kernel's fs.protected_symlinks, applied whatever that setting says: a link in
// a sticky world-writable folder (like /tmp) is followed only by its owner, or when the folder's
// owner owns it too, so that nobody can plant a link there that leads a writer to another file.
bool plantedLink(int folder, const struct stat& link) {
    struct stat folderStatus {};
    if (::fstat(folder, &folderStatus) != 0) return true;
    const bool stickyAndOpen =
        (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
    return stickyAndOpen && link.st_uid != ::geteuid() && link.st_uid != folderStatus.st_uid;
}

}  // namespace

std::optional<FilePlace> findFilePlace(const std::string& path) {
    auto [folderName, name] = splitLastComponent(path);
    FilePlace place{openFolder(AT_FDCWD, folderName), std::move(name)};
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (!place.folder.valid() || place.name.empty()) return std::nullopt;
        const int folder = place.folder.get();
        struct stat status {};
        if (::fstatat(folder, place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return place;  // a new file
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) return place;
        if (plantedLink(folder, status)) return std::nullopt;

        // A link. Whether it may be followed is the kernel's call, made as for open(2): opening
        // it fails with EACCES where fs.protected_symlinks forbids it (checked before its target
        // is looked up) and with ELOOP for a loop. ENOENT means followed into nothing: a dangling
        // link, whose target open(O_CREAT) would create.
        const FileDescriptor probe(::openat(folder, place.name.c_str(), O_PATH | O_CLOEXEC));
        if (!probe.valid() && errno != ENOENT) return std::nullopt;

        // Then one step along it; its text is relative to the link's own folder.
        char text[PATH_MAX];
        const ssize_t length = ::readlinkat(folder, place.name.c_str(), text, sizeof text);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return std::nullopt;
        auto [nextFolder, nextName] =
            splitLastComponent(std::string_view(text, static_cast<std::size_t>(length)));
        place.folder = openFolder(folder, nextFolder);
        place.name = std::move(nextName);
    }
    return std::nullopt;  // more links than the kernel follows
}

}  // namespace wayquill
