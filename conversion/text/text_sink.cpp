// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/text_sink.h"

#include <cstring>

namespace wayquill {

ChunkedText::ChunkedText(TextSink& sink)
    : sink_(sink), chunk_(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

// Bytes are copied until the chunk is full, and the sink is written only then: a 600 KiB text
// gives two 256 KiB writes and leaves 88 KiB collected.
void ChunkedText::append(std::string_view text) {
    while (!text.empty()) {
        if (size_ == kChunkSize) flush();
        const std::size_t part = std::min(text.size(), kChunkSize - size_);
        std::memcpy(chunk_.get() + size_, text.data(), part);
        size_ += part;
        text.remove_prefix(part);
    }
}

void ChunkedText::flush() {
    // An empty chunk writes nothing.
    if (size_ == 0) return;
    sink_.write(std::string_view(chunk_.get(), size_));
    size_ = 0;
}

}  // namespace wayquill
