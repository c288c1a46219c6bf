#include "files/whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace wayquill {
namespace {

bool writeAll(int descriptor, std::span<const std::string_view> pieces) {
    for (std::string_view bytes : pieces) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

// Allocates the new file's blocks in one step, so that the file system need not reserve them
// page by page while the bytes are written. Where it cannot, the writing allocates them as usual.
void reserveBlocks(int descriptor, std::span<const std::string_view> pieces) {
    std::size_t total = 0;
    for (const std::string_view bytes : pieces) total += bytes.size();
    if (total > 0) ::fallocate(descriptor, 0, 0, static_cast<off_t>(total));
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a link leads to, so that replacing it keeps the link.
std::string resolvedTarget(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool rewriteInPlace(const std::string& path, std::span<const std::string_view> pieces) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, pieces);
    return ::close(descriptor) == 0 && written;
}

}  // namespace

bool writeFileWhole(const std::string& path, std::span<const std::string_view> pieces) {
    const std::string target = resolvedTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;  // a folder or device is never replaced

    std::string temporary = target + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return exists && (errno == EACCES || errno == EPERM || errno == EROFS) &&
               rewriteInPlace(target, pieces);
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : newFileMode();
    reserveBlocks(descriptor, pieces);
    bool ok = ::fchmod(descriptor, mode) == 0 && writeAll(descriptor, pieces);
    if (exists) {
        // Keep the owner where we may (as root); otherwise the file becomes ours, as on a rewrite.
        [[maybe_unused]] const int ignored = ::fchown(descriptor, old.st_uid, old.st_gid);
    }
    ok = ::close(descriptor) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace wayquill
