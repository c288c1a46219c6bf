// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/direct_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "files/file_place.h"

namespace wayquill {
namespace {

constexpr int kWriteFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;

// While it lives, a reader that went away gives the writer EPIPE and no SIGPIPE, which would end
// a process that does not ignore it (the window does not; the converter does). The kernel sends
// that signal to the writing thread: blocked here, it is taken back before it is unblocked.
class SigpipeHeldBack {
  public:
    SigpipeHeldBack() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
        sigset_t pending;
        ::sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;
    ~SigpipeHeldBack() {
        sigset_t pending;
        if (!pendingBefore_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            ::sigtimedwait(&pipe_, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

  private:
    sigset_t pipe_{};
    sigset_t before_{};
    bool pendingBefore_ = false;
};

bool sameFile(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool onProcFileSystem(int folder) {
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The file that `target` (held with O_PATH, so nothing was opened) stands for, opened for writing,
// when the links to it are followed as a replacement would follow them; invalid otherwise.
FileDescriptor openFollowingTheRules(const std::string& path, int target,
                                     const struct stat& targetStatus) {
    const std::optional<FilePlace> place = findFilePlace(path);
    if (!place) return {};  // a planted link, a loop: refused as for a replacement
    const int folder = place->folder.get();
    struct stat status {};
    if (::fstatat(folder, place->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(status, targetStatus)) {
        return FileDescriptor(::openat(folder, place->name.c_str(), kWriteFlags | O_NOFOLLOW));
    }
    // The links' texts led elsewhere: through a link of the process file system, whose text
    // names no file ("pipe:[4711]"), or the file was swapped meanwhile. Only the former is the
    // kernel's own link to the file, reopened through the descriptor held.
    if (!onProcFileSystem(folder)) return {};
    const std::string held = "/proc/self/fd/" + std::to_string(target);
    return FileDescriptor(::open(held.c_str(), kWriteFlags));
}

}  // namespace

std::optional<DirectFile> DirectFile::open(const std::string& path) {
    // O_PATH follows every link, the process file system's too, and opens nothing: no FIFO waits
    // and no device sees an open.
    const FileDescriptor target(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!target.valid()) return std::nullopt;  // nothing there: a new file, or a refusal
    struct stat status {};
    if (::fstat(target.get(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
    return DirectFile(openFollowingTheRules(path, target.get(), status));
}

bool DirectFile::write(std::string_view bytes) {
    if (!opened()) return false;
    const SigpipeHeldBack heldBack;
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool DirectFile::close() {
    const bool wasOpened = opened();
    const bool closed = file_.close();
    return wasOpened && closed;
}

}  // namespace wayquill
