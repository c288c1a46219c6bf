// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text_sink.h"

#include <cstring>
#include <utility>

namespace wayquill {

ChunkedText::ChunkedText(TextSink& sink)
    : sink_(sink), chunk_(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

void ChunkedText::append(std::string_view text) {
    while (!text.empty()) {
        if (size_ == kChunkSize) flush();
        const std::size_t part = std::min(text.size(), kChunkSize - size_);
        std::memcpy(chunk_.get() + size_, text.data(), part);
        size_ += part;
        text.remove_prefix(part);
    }
}

// The default writes the piece and returns the same block, so ChunkedText reuses it; the capacity
// goes unused.
std::unique_ptr<char[]> TextSink::handOver(std::unique_ptr<char[]> piece, std::size_t size,
                                           std::size_t /*capacity*/) {
    write(std::string_view(piece.get(), size));
    return piece;
}

void ChunkedText::flush() {
    if (size_ == 0) return;
    // Size is zeroed before the hand-over, so the returned block counts as empty. Whatever block
    // comes back becomes the next chunk, and it must hold kChunkSize bytes, since room and append
    // write up to that many.
    const std::size_t size = std::exchange(size_, 0);
    chunk_ = sink_.handOver(std::move(chunk_), size, kChunkSize);
}

}  // namespace wayquill
