// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/shared_locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_error.h"

namespace wayquill {

SharedLockedFile::SharedLockedFile(const std::string& fileName) : fileName_(fileName) {
    const auto unableToOpen = [&] {
        close();
        return FileError({FileFailure::Kind::NotOpened, fileName_});
    };
    // Non-blocking, so that a named pipe cannot hang the program; only regular files are plans.
    descriptor_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor_ < 0) throw unableToOpen();
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) throw unableToOpen();
    // Shared with other readers only: a writer's exclusive lock means "cannot be opened".
    if (::flock(descriptor_, LOCK_SH | LOCK_NB) != 0) throw unableToOpen();
}

SharedLockedFile::~SharedLockedFile() { close(); }

void SharedLockedFile::close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

void SharedLockedFile::readAll(TextBuffer& text, std::size_t roomAfterPerByte) const {
    struct stat status {};
    std::size_t room = 1 << 16;
    // The size as the file has it now, and one byte more to see the end; a file that grows
    // meanwhile is read on.
    if (::fstat(descriptor_, &status) == 0 && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        room = size + 1;
        // The room after the text matters to small texts, which a growing buffer copies; large
        // ones grow in place, and so get no more than a little, asking the system for no more
        // memory than the text needs.
        constexpr std::size_t kMostRoomAfter = std::size_t{4} << 20;
        const std::size_t after =
            size <= kMostRoomAfter ? std::min(roomAfterPerByte * size, kMostRoomAfter) : 0;
        text.reserve(text.size() + room + after);
    }
    for (;;) {
        char* into = text.tail(room);
        const ssize_t count = ::read(descriptor_, into, room);
        if (count > 0) {
            text.commit(into + count);
            room = std::max<std::size_t>(room - static_cast<std::size_t>(count), 1 << 16);
        } else if (count == 0) {
            return;
        } else if (errno != EINTR) {
            throw FileError({FileFailure::Kind::NotRead, fileName_});
        }
    }
}

std::string SharedLockedFile::readAll() const {
    std::string content;
    struct stat status {};
    if (::fstat(descriptor_, &status) == 0 && status.st_size > 0) {
        content.reserve(static_cast<std::size_t>(status.st_size));
    }
    char block[1 << 16];
    for (;;) {
        const ssize_t count = ::read(descriptor_, block, sizeof block);
        if (count > 0) {
            content.append(block, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return content;
        } else if (errno != EINTR) {
            throw FileError({FileFailure::Kind::NotRead, fileName_});
        }
    }
}

}  // namespace wayquill
