// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace wayquill {

// A whole file mapped read-only into memory for as long as the object lives: its pages come from
// the page cache when first read, and nothing is copied. The file must not shrink meanwhile (a
// page that no longer exists stops the program), so only files nobody writes during a run are
// mapped: terrain tiles.
class MappedFile {
  public:
    MappedFile() = default;
    // Throws FileError "Unable to open file \"NAME\"" when the file cannot be opened, is not a
    // regular file or cannot be mapped. An empty file gives no bytes.
    explicit MappedFile(const std::string& fileName);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::byte> bytes() const { return {data_, size_}; }

  private:
    void release();

    const std::byte* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace wayquill
