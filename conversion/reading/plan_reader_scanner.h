// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/failures/failure.h"
#include "conversion/reading/plan_token.h"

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
// Tokens are checked, not copied: the document reads them again where they stand. Faults in
// single characters are thrown from `next`; structural faults are thrown by the caller through
// `fail`.
class PlanReaderScanner {
  public:
    // `bytes` must be followed by a NUL, as the document places one after the text: the scans
    // stop there without looking at where the bytes end.
    explicit PlanReaderScanner(std::string_view bytes);

    // Reads the next token; throws ParseFailure for an invalid character or an unclosed string.
    PlanToken next();
    // Reads the next token when it is the one-character token `c` (":", ",", "]" or "}"), as next
    // would, and says so; otherwise reads nothing (but blanks). For the tokens a plan's structure
    // expects, which need no scan of their own.
    bool take(char c) {
        skipBlanks();
        if (*at_ != c) return false;
        tokenStart_ = at_++;
        token_ = kPunctuation[static_cast<unsigned char>(c)];
        return true;
    }

    // Reads the next token as next does, a member name expected: a quoted name of one plain run,
    // nearly every name of a plan, is read here without a call.
    PlanToken nextName() {
        skipBlanks();
        return takePlainString() ? PlanToken::String : next();
    }
    // Reads the next token as next does, a value expected: a plain number, most values of a plan,
    // is read here without a call.
    PlanToken nextValue() {
        skipBlanks();
        return takePlainNumber() ? PlanToken::Number : next();
    }

    PlanToken token() const { return token_; }
    // Where the current token stands: its first character (a string's opening quote).
    const char* tokenStart() const { return tokenStart_; }
    // Number and bare word tokens: their text as it stands in the file.
    std::string_view tokenText() const { return tokenText_; }
    // A number token that is plain and short (PlainNumber::surelyNumber): surely a number.
    bool plainNumber() const { return plainNumber_; }

    // Throws ParseFailure with the fault `kind` and its `token`, at the point after the last token.
    [[noreturn]] void fail(ParseFault::Kind kind, std::string token = {}) const;
    // The current token as messages show it: a string's text, a number's text (numberText), a
    // word's own text, otherwise its name ("EOF", ",", "True", ...).
    std::string tokenName() const;
    // A number token's text: as it stands in the file, but with "0" before a leading ".", since
    // such a token is read as if the "0" stood there (".5" is "0.5", "..5" is "0..5").
    std::string numberText() const;

  private:
    // The one-character tokens by their character; End for every other.
    static constexpr std::array<PlanToken, 256> kPunctuation = [] {
        std::array<PlanToken, 256> tokens{};  // End
        tokens['{'] = PlanToken::ObjectOpen;
        tokens['}'] = PlanToken::ObjectClose;
        tokens['['] = PlanToken::ArrayOpen;
        tokens[']'] = PlanToken::ArrayClose;
        tokens[','] = PlanToken::Comma;
        tokens[':'] = PlanToken::Colon;
        return tokens;
    }();
    // Past blanks and line breaks; the NUL after the text stops it at the end.
    void skipBlanks() {
        for (;;) {
            const char c = *at_;
            // Every blank is at most a space: one look passes most tokens.
            if (static_cast<unsigned char>(c) > ' ') return;
            if (c == ' ' || c == '\t') {
                ++at_;
            } else if (c == '\n' || c == '\r') {
                // "\r\n" is one line break.
                const char* nextLine = c == '\r' && at_[1] == '\n' ? at_ + 2 : at_ + 1;
                lineBreak(at_, nextLine);
                at_ = nextLine;
            } else {
                return;
            }
        }
    }
    void lineBreak(const char* breakStart, const char* nextLine);
    // The string at the current position when it is quoted and one plain run, as nearly every
    // string of a plan is: read, and true; otherwise nothing is read.
    bool takePlainString() {
        const char quote = *at_;
        if (quote != '"' && quote != '\'') return false;
        const char* const runEnd = plainRunEnd(at_ + 1, end_, quote);
        if (runEnd == end_ || *runEnd != quote) return false;
        tokenStart_ = at_;
        at_ = runEnd + 1;
        token_ = PlanToken::String;
        return true;
    }
    // The number at the current position when it is plain and short (PlainNumber::surelyNumber):
    // read, and true; otherwise nothing is read. The plain number ends where numberTokenEnd ends
    // the token.
    bool takePlainNumber() {
        const PlainNumber plain = scanPlainNumber(at_);
        if (!plain.surelyNumber(at_)) return false;
        tokenStart_ = at_;
        tokenText_ = std::string_view(at_, static_cast<std::size_t>(plain.end - at_));
        plainNumber_ = true;
        at_ = plain.end;
        token_ = PlanToken::Number;
        return true;
    }
    // The string at the current position, escapes and all.
    void scanString();
    void scanWord();
    [[noreturn]] void failCharacter(const char* at) const;
    [[noreturn]] void failLineEnd() const;

    const char* at_;
    const char* end_;
    const char* lineStart_;
    std::size_t line_ = 1;
    std::size_t previousLineLength_ = 0;

    PlanToken token_ = PlanToken::End;
    const char* tokenStart_ = nullptr;
    std::string_view tokenText_;
    bool plainNumber_ = false;
};

}  // namespace wayquill
