// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace wayquill::testing {
namespace {

// Serves as both the user and the group id that root drops to.
constexpr uid_t kNobody = 65534;

// True only when one write call takes the whole text; the descriptor is closed on either outcome.
bool writeProcFile(const char* name, const std::string& text) {
    const int descriptor = ::open(name, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written =
        ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(descriptor);
    return written;
}

}  // namespace

// Matches what becomeUnprivileged turns into: nobody as root, else the caller's own effective ids.
uid_t unprivilegedUser() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
gid_t unprivilegedGroup() { return ::geteuid() == 0 ? kNobody : ::getegid(); }

bool becomeUnprivileged() {
    if (::geteuid() == 0) {
        // Groups and group id go first, because after setuid drops root they could no longer be
        // changed.
        return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    }
    // Not root: drop what a user namespace gave, so that folder permissions count again.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Zeroed sets clear the effective, permitted and inheritable capabilities of this thread.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool mountPrivateTmpfs(const std::filesystem::path& folder, int size_bytes) {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        // Read before unshare, so the maps below give the outer ids back to this process
        // unchanged.
        const uid_t user = ::geteuid();
        const gid_t group = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // For user 1000 this is "1000 1000 1": one id mapped onto itself.
        const std::string userMap = std::to_string(user) + " " + std::to_string(user) + " 1";
        const std::string groupMap = std::to_string(group) + " " + std::to_string(group) + " 1";
        // setgroups must be denied before an unprivileged process may write gid_map, so this order
        // is needed.
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", userMap) ||
            !writeProcFile("/proc/self/gid_map", groupMap)) {
            return false;
        }
    }
    // Private, so that the mount never shows outside this process.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    // A size of 65536 gives "size=65536,mode=0755".
    const std::string options = "size=" + std::to_string(size_bytes) + ",mode=0755";
    return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

pid_t startChild(const std::function<int()>& job) {
    // Flushes buffered output so that parent and child do not both write it.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    // _exit skips the atexit handlers and stdio flushing copied from the parent; the job's result
    // becomes the exit code.
    if (child == 0) ::_exit(job());
    return child;
}

int waitForChild(pid_t child) {
    int status = 0;
    // Retries only when a signal interrupts the wait.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return kDiedBySignal;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kDiedBySignal;
}

int runInChild(const std::function<int()>& job, bool unprivileged) {
    // The lambda's references stay valid because the parent waits before returning.
    return waitForChild(startChild([&] {
        if (unprivileged && !becomeUnprivileged()) return kCannotDropPrivileges;
        return job();
    }));
}

}  // namespace wayquill::testing
