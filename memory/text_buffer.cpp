// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/text_buffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "memory/page_prefault.h"

namespace wayquill {

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      prefaulted_(std::exchange(other.prefaulted_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        prefaulted_ = std::exchange(other.prefaulted_, 0);
    }
    return *this;
}

TextBuffer::~TextBuffer() { release(); }

void TextBuffer::release() {
    if (mapped())
        ::munmap(data_, capacity_);
    else
        std::free(data_);
}

void TextBuffer::append(std::string_view text) {
    char* end = tail(text.size());
    if (!text.empty()) std::memcpy(end, text.data(), text.size());
    size_ += text.size();
}

// Small texts grow with realloc. From 2 MiB on the text lives in a mapping of its own, in whole
// huge pages: the kernel then zeroes and maps 2 MiB at a time instead of taking a page fault and
// a page of bookkeeping for every 4 KiB (where huge pages are off, this is ordinary memory), and
// mremap grows it without moving a byte.
void TextBuffer::grow(std::size_t count) {
    constexpr std::size_t kFirstCapacity = 4096;
    const std::size_t wanted = std::max({capacity_ * 2, size_ + count, kFirstCapacity});
    if (wanted < kHugePage) {
        void* grown = std::realloc(data_, wanted);
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<char*>(grown);
        capacity_ = wanted;
        return;
    }
    const std::size_t capacity = (wanted + kHugePage - 1) / kHugePage * kHugePage;
    void* grown = mapped() ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                           : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                    MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    // A kernel without huge pages refuses the advice; the mapping works all the same.
    ::madvise(grown, capacity, MADV_HUGEPAGE);
    if (!mapped()) {
        if (size_ > 0) std::memcpy(grown, data_, size_);
        std::free(data_);
    }
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

// Texts from 64 KiB on (a plan read, the values after it) are written page after page; mapping
// the next pages in one call ahead of the writing spares a page fault for every 4 KiB, which
// costs more than the page itself where the machine is virtual. Only the pages about to be written
// are mapped, so the unused capacity costs no memory: 256 KiB ahead, as with huge pages every page
// mapped beyond the last written one is a whole 2 MiB the kernel must zero.
void TextBuffer::prefault(std::size_t end) {
    constexpr std::size_t kSmall = std::size_t{64} << 10;
    constexpr std::size_t kAhead = std::size_t{256} << 10;
    if (end < kSmall) {
        prefaulted_ = kSmall;
        return;
    }
    const std::size_t from = std::max(prefaulted_, size_);
    const std::size_t until = std::min(capacity_, end + kAhead);
    prefaultForWriting(data_ + from, until - from);
    prefaulted_ = until;
}

}  // namespace wayquill
