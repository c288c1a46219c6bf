// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file_writer.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "files/file_descriptor.h"
#include "files/file_place.h"

namespace wayquill {
namespace {

// The old file's state when the new one replaces it; nothing when the file is new.
using OldFile = std::optional<struct stat>;

bool writeAll(int file, std::span<const std::string_view> pieces) {
    std::vector<iovec> rest;
    for (const std::string_view piece : pieces) {
        if (!piece.empty()) rest.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    auto next = rest.begin();
    while (next != rest.end()) {
        const int count = static_cast<int>(std::min<std::ptrdiff_t>(rest.end() - next, IOV_MAX));
        ssize_t written = ::writev(file, &*next, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;  // ENOSPC, EFBIG, EDQUOT, EIO
        for (; next != rest.end() && static_cast<std::size_t>(written) >= next->iov_len; ++next) {
            written -= static_cast<ssize_t>(next->iov_len);
        }
        if (written > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + written;
            next->iov_len -= static_cast<std::size_t>(written);
        }
    }
    return true;
}

// Everything the new file needs before it gets its name: the bytes, the old file's owner and
// permissions, and, when it replaces a file, its data on disk, so that a power cut after the
// rename cannot leave an empty file where a good one stood.
bool fill(int file, std::span<const std::string_view> pieces, const OldFile& old) {
    if (!writeAll(file, pieces)) return false;
    if (!old) return true;  // a brand-new file needs no flush
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits. Root keeps
    // the owner; anybody else keeps at least the group where they belong to it.
    if (::geteuid() == 0) {
        [[maybe_unused]] const int kept = ::fchown(file, old->st_uid, old->st_gid);
    } else if (old->st_gid != ::getegid()) {
        [[maybe_unused]] const int kept = ::fchown(file, static_cast<uid_t>(-1), old->st_gid);
    }
    return ::fchmod(file, old->st_mode & 07777) == 0 && ::fsync(file) == 0;
}

// The new file is created with owner-only permissions when it replaces one, so that nobody can
// open it before it has the old file's permissions; a new file gets read and write for everybody,
// less the umask, which the kernel applies (as it applies a folder's default ACL).
mode_t creationMode(const OldFile& old) { return old ? 0600 : 0666; }

// A short hidden name, so that long names and paths stay within the system's limits. `salt`
// differs between the tries of one call, should the system have no random bytes to give.
std::string hiddenName(unsigned salt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        random = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                 static_cast<std::uint64_t>(std::time(nullptr)) ^
                 static_cast<std::uint64_t>(std::clock()) ^ (salt * 0x9E3779B97F4A7C15u);
    }
    std::string name = ".wq";
    for (int letter = 0; letter < 8; ++letter, random /= sizeof kLetters - 1) {
        name += kLetters[random % (sizeof kLetters - 1)];
    }
    return name;
}

// Tries new hidden names until `attempt` succeeds or fails for another reason than the name
// being taken; gives the name, or nothing.
template <typename Attempt>
std::optional<std::string> withHiddenName(Attempt attempt) {
    for (unsigned tries = 0; tries < 100; ++tries) {
        std::string name = hiddenName(tries);
        if (attempt(name)) return name;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Gives the unnamed file a name in the folder: directly where the process may (AT_EMPTY_PATH
// needs CAP_DAC_READ_SEARCH), else through its /proc entry.
bool giveName(int file, int folder, const std::string& name) {
    if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    const std::string procEntry = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, procEntry.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool renameOver(int folder, const std::string& from, const std::string& to) {
    if (::renameat(folder, from.c_str(), folder, to.c_str()) == 0) return true;
    ::unlinkat(folder, from.c_str(), 0);
    return false;
}

// The new content in a file of a short hidden name, which any failure removes; a process killed
// meanwhile leaves it behind.
bool writeUnderHiddenName(const FilePlace& place, std::span<const std::string_view> pieces,
                          const OldFile& old) {
    const int folder = place.folder.get();
    FileDescriptor file;
    const auto name = withHiddenName([&](const std::string& candidate) {
        file = FileDescriptor(::openat(folder, candidate.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                       creationMode(old)));
        return file.valid();
    });
    if (!name) return false;
    const bool filled = fill(file.get(), pieces, old);
    if (!file.close() || !filled) {
        ::unlinkat(folder, name->c_str(), 0);
        return false;
    }
    return renameOver(folder, *name, place.name);
}

enum class Outcome { written, failed, unnamedNotSupported };

// The new content in an unnamed file (O_TMPFILE), which vanishes with the process until it is
// named: a killed process leaves nothing behind.
Outcome writeUnnamed(const FilePlace& place, std::span<const std::string_view> pieces,
                     const OldFile& old) {
    const int folder = place.folder.get();
    const FileDescriptor file(
        ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode(old)));
    if (!file.valid()) {
        // Refused by the file system or an old kernel (which takes O_TMPFILE for O_DIRECTORY);
        // a permission or space error would refuse a named file just the same.
        const bool unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return unsupported ? Outcome::unnamedNotSupported : Outcome::failed;
    }
    // Its blocks in one step, which an unnamed file cannot leave behind; a full disk then shows
    // before the bytes are written.
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    if (size > 0 && ::fallocate(file.get(), 0, 0, static_cast<off_t>(size)) != 0 &&
        (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)) {
        return Outcome::failed;
    }
    if (!fill(file.get(), pieces, old)) return Outcome::failed;

    // A new file takes its name in one step. Should another process have created the file in the
    // meantime, it is replaced as an old file would be, data flushed first.
    if (!old) {
        if (giveName(file.get(), folder, place.name)) return Outcome::written;
        if (errno != EEXIST) {
            return errno == ENOENT ? Outcome::unnamedNotSupported : Outcome::failed;
        }
        if (::fsync(file.get()) != 0) return Outcome::failed;
    }
    // No call replaces a name by an unnamed file, so it is named first and renamed over the old
    // one: only a kill between these two calls leaves the hidden name.
    const auto name = withHiddenName(
        [&](const std::string& candidate) { return giveName(file.get(), folder, candidate); });
    if (!name) return errno == ENOENT ? Outcome::unnamedNotSupported : Outcome::failed;
    return renameOver(folder, *name, place.name) ? Outcome::written : Outcome::failed;
}

}  // namespace

bool writeFileWhole(const std::string& path, std::span<const std::string_view> pieces,
                    PendingFile pending) {
    const std::optional<FilePlace> place = findFilePlace(path);
    if (!place) return false;
    const int folder = place->folder.get();
    const char* name = place->name.c_str();

    OldFile old;
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(status.st_mode)) return false;  // a folder, device or pipe is never replaced
        // Only a file that the user may write is replaced, as the kernel would judge it for
        // open(O_WRONLY): root may write any, others by the permissions.
        if (::faccessat(folder, name, W_OK, AT_EACCESS) != 0) return false;
        old = status;
    } else if (errno != ENOENT) {
        return false;
    }

    if (pending == PendingFile::unnamedWherePossible) {
        const Outcome outcome = writeUnnamed(*place, pieces, old);
        // Also when the unnamed file cannot get a name (no /proc and no CAP_DAC_READ_SEARCH).
        if (outcome != Outcome::unnamedNotSupported) return outcome == Outcome::written;
    }
    return writeUnderHiddenName(*place, pieces, old);
}

}  // namespace wayquill
