/*
 * A growable byte buffer kept with malloc, realloc and free and moved rather than copied. Append
 * asks tail for room at the end, copies the bytes there and only then adds them to the size. Grow
 * at least doubles the capacity, so a long run of small appends makes few reallocations.
 */
#include "conversion/text_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace wayquill {

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

// The self-move check matters: freeing data_ first would leave this buffer pointing at its own
// freed block.
TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

TextBuffer::~TextBuffer() { std::free(data_); }

void TextBuffer::append(std::string_view text) {
    char* end = tail(text.size());
    // An empty text skips memcpy, whose source pointer may then be null.
    if (!text.empty()) std::memcpy(end, text.data(), text.size());
    size_ += text.size();
}

void TextBuffer::grow(std::size_t count) {
    constexpr std::size_t kFirstCapacity = 4096;
    // For example, capacity 4096, size 4000 and count 200 give max(8192, 4200, 4096) = 8192.
    const std::size_t capacity = std::max({capacity_ * 2, size_ + count, kFirstCapacity});
    void* grown = std::realloc(data_, capacity);
    // A failed realloc leaves the old block in place, and data_ still points at it, so the buffer
    // stays usable after the throw.
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

}  // namespace wayquill
