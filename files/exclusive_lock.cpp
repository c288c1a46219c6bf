// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/exclusive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wayquill {

ExclusiveLock::ExclusiveLock(const std::string& fileName) {
    // Non-blocking throughout, so that neither a named pipe nor another process's lock can hang
    // the caller.
    descriptor_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    heldByOther_ = descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0;
}

ExclusiveLock::~ExclusiveLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace wayquill
