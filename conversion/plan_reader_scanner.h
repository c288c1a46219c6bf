// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wayquill {

enum class PlanToken : std::uint8_t {
    End,
    ObjectOpen,
    ObjectClose,
    ArrayOpen,
    ArrayClose,
    Comma,
    Colon,
    String,
    Number,
    Word,
    True,
    False,
    Null
};

// Splits plan file bytes into tokens, line by line, keeping the line and the position within it.
// String texts are found in a text buffer that the caller keeps: it starts as a copy of the
// bytes, so that a string of plain ASCII without escapes (nearly every string of a plan) is found
// where it stands, and the decoded texts of the others are appended after it. Faults in single
// characters are thrown from `next`; structural faults are thrown by the caller through `fail`.
class PlanReaderScanner {
  public:
    // `text` is replaced by a copy of `bytes`, with `extraRoom` bytes reserved after it.
    PlanReaderScanner(std::string_view bytes, std::string& text, std::size_t extraRoom = 0);

    // Reads the next token; throws ParseFailure for an invalid character or an unclosed string.
    PlanToken next();

    PlanToken token() const { return token_; }
    // Number and bare word tokens: their text as it stands in the file, and where it stands in
    // the text buffer.
    std::string_view tokenText() const { return tokenText_; }
    std::size_t tokenOffset() const { return static_cast<std::size_t>(tokenText_.data() - begin_); }
    // String tokens: where the decoded text stands in the text buffer.
    std::size_t textOffset() const { return textOffset_; }
    std::size_t textLength() const { return textLength_; }

    // Throws ParseFailure "Error at line L, Pos P:" + `fault`, at the point after the last token.
    [[noreturn]] void fail(std::string_view fault) const;
    // The current token as messages show it: a string's text, a number's text (numberText), a
    // word's own text, otherwise its name ("EOF", ",", "True", ...).
    std::string tokenName() const;
    // A number token's text: as it stands in the file, but with "0" before a leading ".", since
    // such a token is read as if the "0" stood there (".5" is "0.5", "..5" is "0..5").
    std::string numberText() const;

  private:
    void lineBreak(const char* breakStart, const char* nextLine);
    void scanString(char quote);
    void decodeString(char quote);
    void scanNumber();
    void scanWord();
    std::uint32_t scanHexUnit(const char* digits);
    void appendCodePoint(std::uint32_t codePoint);
    void appendUtf8Run(const char*& at, const char* limit);
    [[noreturn]] void failCharacter(const char* at) const;
    [[noreturn]] void failLineEnd() const;

    const char* begin_;
    const char* at_;
    const char* end_;
    const char* lineStart_;
    std::size_t line_ = 1;
    std::size_t previousLineLength_ = 0;
    std::string& text_;

    PlanToken token_ = PlanToken::End;
    std::string_view tokenText_;
    std::size_t textOffset_ = 0;
    std::size_t textLength_ = 0;
};

}  // namespace wayquill
