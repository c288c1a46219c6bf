// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <utility>

#include "files/file_descriptor.h"
#include "files/file_error.h"

namespace wayquill {

MappedFile::MappedFile(const std::string& fileName) {
    const auto unableToOpen = [&] { return FileError({FileFailure::Kind::NotOpened, fileName}); };
    // Non-blocking, so that a named pipe cannot hang the program; only regular files are mapped.
    const FileDescriptor file(
        ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) throw unableToOpen();
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) throw unableToOpen();
    if (status.st_size == 0) return;
    const auto size = static_cast<std::size_t>(status.st_size);
    // The mapping holds the file by itself: the descriptor is closed on return.
    void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (start == MAP_FAILED) throw unableToOpen();
    data_ = static_cast<const std::byte*>(start);
    size_ = size;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release() {
    if (data_) ::munmap(const_cast<std::byte*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace wayquill
