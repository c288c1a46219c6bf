// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace wayquill {

// Where a document's text goes as it is made: a string in tests, the new file in a run. A sink that
// cannot take more (a full disk) notes it for its owner and takes nothing further; it never throws
// for that, so the core need not know what stands behind it.
class TextSink {
  public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Keeps the whole text.
class StringSink final : public TextSink {
  public:
    void write(std::string_view bytes) override { text_ += bytes; }
    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// Takes nothing: a run whose text nobody wants (it is known not to be written).
class DiscardingSink final : public TextSink {
  public:
    void write(std::string_view /*bytes*/) override {}
};

// Collects many small appends and hands them to a sink in pieces of one chunk, so that a sink
// behind a file sees few large writes and the text is never held whole.
class ChunkedText {
  public:
    static constexpr std::size_t kChunkSize = std::size_t{256} << 10;

    explicit ChunkedText(TextSink& sink);
    ChunkedText(const ChunkedText&) = delete;
    ChunkedText& operator=(const ChunkedText&) = delete;

    void append(std::string_view text);
    // Room for `count` (at most kChunkSize) more bytes: write up to that many from the returned
    // pointer, then hand the end of what was written to commit.
    char* room(std::size_t count) {
        if (kChunkSize - size_ < count) flush();
        return chunk_.get() + size_;
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - chunk_.get()); }
    // Hands what is collected to the sink.
    void flush();

  private:
    TextSink& sink_;
    std::unique_ptr<char[]> chunk_;
    std::size_t size_ = 0;
};

}  // namespace wayquill
