// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes done in child processes: as an unprivileged user where root would hide a fault, killed
// in the middle, or on a small file system of their own.
#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace wayquill::testing {

// The user that unprivileged writes run as: nobody when the tests run as root, else the user
// running them.
uid_t unprivilegedUser();
gid_t unprivilegedGroup();

// Exit codes of a child's job. A job reports one write with kWritten or kRefused; the other
// codes name what a child found wrong or could not do.
inline constexpr int kWritten = 0;
inline constexpr int kRefused = 1;
inline constexpr int kOldFileChanged = 2;
inline constexpr int kFolderChanged = 3;
inline constexpr int kCannotDropPrivileges = 70;
inline constexpr int kCannotMount = 71;
inline constexpr int kDiedBySignal = -1;

// Runs `job` in a child process (as the unprivileged user when asked) and gives its exit code,
// or kDiedBySignal.
int runInChild(const std::function<int()>& job, bool unprivileged = false);

// Starts `job` in a child process without waiting for it.
pid_t startChild(const std::function<int()>& job);

// The exit code of a started child, or kDiedBySignal.
int waitForChild(pid_t child);

// In a child: mounts a tmpfs of `size_bytes` at `folder`, seen by this process only (a mount
// namespace of its own, and a user namespace when the tests do not run as root). False when the
// system does not let it.
bool mountPrivateTmpfs(const std::filesystem::path& folder, int size_bytes);

// In a child: becomes the unprivileged user (after a mount, the capabilities a user namespace
// gave are dropped too).
bool becomeUnprivileged();

}  // namespace wayquill::testing
