// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace wayquill {

// A growing text buffer for texts of many megabytes. Large texts grow by remapping their pages
// instead of copying them, so growing costs neither a copy of the text nor, for a moment, twice
// its memory (as std::string's allocate-copy-free growth does).
class TextBuffer {
  public:
    TextBuffer() = default;
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    std::string_view view() const { return {data_, size_}; }
    // The bytes written so far, to change in place; valid until the buffer grows.
    char* data() { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }

    void append(std::string_view text);
    // Room for `capacity` bytes in all, so that the text does not move while it grows to that size.
    // Large room costs address space only until it is written.
    void reserve(std::size_t capacity) {
        if (capacity > capacity_) grow(capacity - size_);
    }

    // Room for `count` more bytes at the end: write up to that many from the returned pointer,
    // then hand the end of what was written to commit.
    char* tail(std::size_t count) {
        if (capacity_ - size_ < count) grow(count);
        if (size_ + count > prefaulted_) prefault(size_ + count);
        return data_ + size_;
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_); }

  private:
    // From this capacity on the text has a mapping of its own, in whole huge pages.
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    bool mapped() const { return capacity_ >= kHugePage; }
    void grow(std::size_t count);
    void release();
    void prefault(std::size_t end);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t prefaulted_ = 0;  // bytes from the start whose pages are known to be mapped
};

}  // namespace wayquill
