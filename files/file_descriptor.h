// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

namespace wayquill {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            close();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }

    // Gives the descriptor up without closing it, to a library that closes it itself.
    int release() { return std::exchange(descriptor_, -1); }
    // Closes now; false when the close reported an error (a late write error on some file
    // systems).
    bool close();

  private:
    int descriptor_ = -1;
};

}  // namespace wayquill
