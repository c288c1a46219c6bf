// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_descriptor.h"

#include <unistd.h>

namespace wayquill {

bool FileDescriptor::close() {
    if (descriptor_ < 0) return true;
    // Never retried: Linux releases the descriptor even when close fails.
    return ::close(std::exchange(descriptor_, -1)) == 0;
}

}  // namespace wayquill
