// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/pending_name.h"

namespace wayquill {
namespace {

// Pieces smaller than this are gathered before they are written: one call per piece would cost
// more than the copy.
constexpr std::size_t kBuffer_bytes = 256 * 1024;

// When it replaces a file, the writeback of each stretch of this much new data starts at once: a
// disk request of a few megabytes runs at the disk's speed, and the flush before the rename then
// waits for the last stretch only.
constexpr std::uint64_t kWritebackStretch_bytes = 4 << 20;

// Writes all of `first` and `second` after it, after short writes and interruptions too; false on
// any error (ENOSPC, EFBIG, EDQUOT, EIO).
bool writeAll(int file, std::string_view first, std::string_view second) {
    iovec rest[2];
    std::size_t count = 0;
    for (const std::string_view piece : {first, second}) {
        if (!piece.empty()) rest[count++] = {const_cast<char*>(piece.data()), piece.size()};
    }
    iovec* next = rest;
    iovec* const end = rest + count;
    while (next != end) {
        ssize_t written = ::writev(file, next, static_cast<int>(end - next));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        for (; next != end && static_cast<std::size_t>(written) >= next->iov_len; ++next) {
            written -= static_cast<ssize_t>(next->iov_len);
        }
        if (written > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + written;
            next->iov_len -= static_cast<std::size_t>(written);
        }
    }
    return true;
}

// The new file is created with owner-only permissions when it replaces one, so that nobody can
// open it before it has the old file's permissions; a new file gets read and write for everybody,
// less the umask, which the kernel applies (as it applies a folder's default ACL).
mode_t creationMode(const std::optional<struct stat>& old) { return old ? 0600 : 0666; }

FileDescriptor createHidden(int folder, const std::string& name, mode_t mode) {
    return FileDescriptor(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

}  // namespace

std::optional<FileReplacement> FileReplacement::begin(const std::string& path,
                                                      PendingFile pending) {
    std::optional<FilePlace> place = findFilePlace(path);
    if (!place) return std::nullopt;
    const int folder = place->folder.get();
    const char* name = place->name.c_str();

    OldFile old;
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(status.st_mode)) return std::nullopt;  // a folder, device or pipe stays
        // Only a file that the user may write is replaced, as the kernel would judge it for
        // open(O_WRONLY): root may write any, others by the permissions.
        if (::faccessat(folder, name, W_OK, AT_EACCESS) != 0) return std::nullopt;
        old = status;
    } else if (errno != ENOENT) {
        return std::nullopt;
    }

    if (pending == PendingFile::unnamedWherePossible) {
        // Open for reading too, should it have to be copied under a hidden name in the end.
        FileDescriptor file(
            ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, creationMode(old)));
        if (file.valid()) return FileReplacement(std::move(*place), std::move(file), old, {});
        // Refused by the file system or an old kernel (which takes O_TMPFILE for O_DIRECTORY);
        // a permission or space error would refuse a named file just the same.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::nullopt;
    }
    FileDescriptor file;
    std::optional<std::string> hidden = withHiddenName([&](const std::string& candidate) {
        file = createHidden(folder, candidate, creationMode(old));
        return file.valid();
    });
    if (!hidden) return std::nullopt;
    return FileReplacement(std::move(*place), std::move(file), old, std::move(*hidden));
}

FileReplacement::FileReplacement(FilePlace place, FileDescriptor file, OldFile old,
                                 std::string hiddenName)
    : place_(std::move(place)),
      file_(std::move(file)),
      old_(old),
      hiddenName_(std::move(hiddenName)) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : place_(std::move(other.place_)),
      file_(std::move(other.file_)),
      old_(other.old_),
      hiddenName_(std::exchange(other.hiddenName_, {})),
      buffer_(std::move(other.buffer_)),
      buffered_bytes_(std::exchange(other.buffered_bytes_, 0)),
      written_bytes_(other.written_bytes_),
      writebackFrom_bytes_(other.writebackFrom_bytes_),
      state_(std::exchange(other.state_, State::failed)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        if (state_ == State::open) fail();
        place_ = std::move(other.place_);
        file_ = std::move(other.file_);
        old_ = other.old_;
        hiddenName_ = std::exchange(other.hiddenName_, {});
        buffer_ = std::move(other.buffer_);
        buffered_bytes_ = std::exchange(other.buffered_bytes_, 0);
        written_bytes_ = other.written_bytes_;
        writebackFrom_bytes_ = other.writebackFrom_bytes_;
        state_ = std::exchange(other.state_, State::failed);
    }
    return *this;
}

FileReplacement::~FileReplacement() {
    if (state_ == State::open) fail();
}

bool FileReplacement::write(std::string_view bytes) {
    if (state_ != State::open) return false;
    if (bytes.empty()) return true;
    // A large piece goes straight to the file (after what is gathered): copying it first would
    // only cost time and memory.
    if (bytes.size() >= kBuffer_bytes / 4 || buffered_bytes_ + bytes.size() > kBuffer_bytes)
        return drain(bytes);
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBuffer_bytes);
    std::memcpy(buffer_.get() + buffered_bytes_, bytes.data(), bytes.size());
    buffered_bytes_ += bytes.size();
    return true;
}

// Writes the gathered bytes and `more` after them, and starts the writeback of each full stretch
// when a file is replaced.
bool FileReplacement::drain(std::string_view more) {
    if (!writeAll(file_.get(), {buffer_.get(), buffered_bytes_}, more)) return fail();
    written_bytes_ += buffered_bytes_ + more.size();
    buffered_bytes_ = 0;
    if (old_ && written_bytes_ - writebackFrom_bytes_ >= kWritebackStretch_bytes) {
        // Only a start (no wait): the caller goes on making bytes while the disk writes these.
        // A file system that cannot do it is left to the flush; an error it reports is final.
        if (::sync_file_range(file_.get(), static_cast<off_t>(writebackFrom_bytes_),
                              static_cast<off_t>(written_bytes_ - writebackFrom_bytes_),
                              SYNC_FILE_RANGE_WRITE) != 0 &&
            (errno == EIO || errno == ENOSPC || errno == EDQUOT)) {
            return fail();
        }
        writebackFrom_bytes_ = written_bytes_;
    }
    return true;
}

// Everything the new file needs before it gets its name: the old file's owner and permissions, and,
// when it replaces a file, its data on disk, so that a power cut after the rename cannot leave an
// empty file where a good one stood.
bool FileReplacement::complete(int file) const {
    if (!old_) return true;  // a brand-new file needs no flush
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits. Root keeps
    // the owner; anybody else keeps at least the group where they belong to it.
    if (::geteuid() == 0) {
        [[maybe_unused]] const int kept = ::fchown(file, old_->st_uid, old_->st_gid);
    } else if (old_->st_gid != ::getegid()) {
        [[maybe_unused]] const int kept = ::fchown(file, static_cast<uid_t>(-1), old_->st_gid);
    }
    return ::fchmod(file, old_->st_mode & 07777) == 0 && ::fsync(file) == 0;
}

bool FileReplacement::commit() {
    if (state_ != State::open) return false;
    if (!drain({}) || !complete(file_.get())) return fail();
    if (hiddenName_.empty()) {
        switch (nameUnnamed()) {
            case Naming::asTheFile:
                state_ = State::committed;
                return true;
            case Naming::hidden:
                break;
            case Naming::failed:
                return fail();
            case Naming::impossible:
                if (!copyUnderHiddenName()) return fail();
                break;
        }
    }
    const int folder = place_.folder.get();
    if (!file_.close() ||
        ::renameat(folder, hiddenName_.c_str(), folder, place_.name.c_str()) != 0) {
        return fail();
    }
    hiddenName_.clear();
    state_ = State::committed;
    return true;
}

// A new file takes its name in one step. Should another process have created the file in the
// meantime, it is replaced as an old file would be, data flushed first. No call replaces a name by
// an unnamed file, so for a replacement it gets a hidden name first, renamed over the old one:
// only a kill between these two calls leaves the hidden name.
FileReplacement::Naming FileReplacement::nameUnnamed() {
    const int file = file_.get();
    const int folder = place_.folder.get();
    if (!old_) {
        if (giveName(file, folder, place_.name)) return Naming::asTheFile;
        if (errno == ENOENT) return Naming::impossible;
        if (errno != EEXIST || ::fsync(file) != 0) return Naming::failed;
    }
    std::optional<std::string> name = withHiddenName(
        [&](const std::string& candidate) { return giveName(file, folder, candidate); });
    if (!name) return errno == ENOENT ? Naming::impossible : Naming::failed;
    hiddenName_ = std::move(*name);
    return Naming::hidden;
}

// The unnamed file cannot get a name (no /proc and no CAP_DAC_READ_SEARCH): its bytes go to a
// file of a hidden name, completed as the unnamed one was.
bool FileReplacement::copyUnderHiddenName() {
    const int folder = place_.folder.get();
    FileDescriptor copy;
    std::optional<std::string> name = withHiddenName([&](const std::string& candidate) {
        copy = createHidden(folder, candidate, creationMode(old_));
        return copy.valid();
    });
    if (!name) return false;
    hiddenName_ = std::move(*name);
    off_t from = 0;
    while (static_cast<std::uint64_t>(from) < written_bytes_) {
        const ssize_t copied = ::sendfile(copy.get(), file_.get(), &from,
                                          written_bytes_ - static_cast<std::uint64_t>(from));
        if (copied < 0 && errno == EINTR) continue;
        if (copied <= 0) return false;
    }
    file_ = std::move(copy);
    return complete(file_.get());
}

// Abandons the new file: closing an unnamed file frees it, a hidden name is removed.
bool FileReplacement::fail() {
    if (!hiddenName_.empty()) ::unlinkat(place_.folder.get(), hiddenName_.c_str(), 0);
    hiddenName_.clear();
    file_.close();
    buffer_.reset();
    buffered_bytes_ = 0;
    state_ = State::failed;
    return false;
}

}  // namespace wayquill
