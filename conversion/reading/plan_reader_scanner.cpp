// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_reader_scanner.h"

#include "conversion/failures/errors.h"
#include "conversion/reading/plan_token.h"
#include "conversion/text/utf8.h"

namespace wayquill {
namespace {

// A character as an invalid-character message shows it: the character itself, or U+FFFD for a
// byte that starts no valid UTF-8 character and for NUL, which would end the message early.
std::string_view shownCharacter(const char* at, const char* limit) {
    const std::size_t length = utf8SequenceAt({at, static_cast<std::size_t>(limit - at)}).length;
    if (length == 0 || *at == '\0') return kReplacementCharacter;
    return {at, length};
}

}  // namespace

PlanReaderScanner::PlanReaderScanner(std::string_view bytes)
    : at_(bytes.data()), end_(bytes.data() + bytes.size()), lineStart_(bytes.data()) {}

void PlanReaderScanner::lineBreak(const char* breakStart, const char* nextLine) {
    previousLineLength_ = static_cast<std::size_t>(breakStart - lineStart_);
    ++line_;
    lineStart_ = nextLine;
}

PlanToken PlanReaderScanner::next() {
    skipBlanks();
    tokenStart_ = at_;
    const char c = *at_;
    // Tested in turn, the most frequent first (names and texts, numbers, then punctuation): a
    // jump table's one indirect branch is harder to predict in a plan's run of token kinds.
    if (c == '"' || c == '\'') {
        if (!takePlainString()) {
            scanString();
            token_ = PlanToken::String;
        }
        return token_;
    }
    if (isNumberStart(c)) {
        if (takePlainNumber()) return token_;
        plainNumber_ = false;
        const char* const tokenEnd = numberTokenEnd(at_, end_);
        tokenText_ = std::string_view(at_, static_cast<std::size_t>(tokenEnd - at_));
        at_ = tokenEnd;
        return token_ = PlanToken::Number;
    }
    if (const PlanToken punctuation = kPunctuation[static_cast<unsigned char>(c)];
        punctuation != PlanToken::End) {
        ++at_;
        return token_ = punctuation;
    }
    if (isPlanWordStart(c)) {
        scanWord();
        return token_;
    }
    if (at_ == end_) return token_ = PlanToken::End;
    failCharacter(at_);
}

void PlanReaderScanner::scanWord() {
    const char* tokenEnd = wordTokenEnd(at_, end_);
    tokenText_ = std::string_view(at_, static_cast<std::size_t>(tokenEnd - at_));
    at_ = tokenEnd;
    switch (literalOf(tokenText_)) {
        case PlanLiteral::True:
            token_ = PlanToken::True;
            break;
        case PlanLiteral::False:
            token_ = PlanToken::False;
            break;
        case PlanLiteral::Null:
            token_ = PlanToken::Null;
            break;
        case PlanLiteral::None:
            token_ = PlanToken::Word;
            break;
    }
}

void PlanReaderScanner::scanString() {
    const PlanStringEnd stringEnd = readStringToken(at_, end_, nullptr);
    switch (stringEnd.fault) {
        case PlanStringEnd::Fault::None:
            at_ = stringEnd.at;
            return;
        case PlanStringEnd::Fault::BadEscape:
            failCharacter(stringEnd.at);
        case PlanStringEnd::Fault::LineEnd:
            break;
    }
    failLineEnd();
}

void PlanReaderScanner::fail(ParseFault::Kind kind, std::string token) const {
    // At the end of the input the position is the end of the last line; a line break that ends
    // the input opens no further line.
    std::size_t line = line_;
    std::size_t position = static_cast<std::size_t>(at_ - lineStart_);
    if (at_ == end_ && at_ == lineStart_ && line_ > 1) {
        line = line_ - 1;
        position = previousLineLength_;
    }
    throw ParseFailure({kind, line, position, std::move(token)});
}

std::string PlanReaderScanner::tokenName() const {
    switch (token_) {
        case PlanToken::End:
            return "EOF";
        case PlanToken::ObjectOpen:
            return "{";
        case PlanToken::ObjectClose:
            return "}";
        case PlanToken::ArrayOpen:
            return "[";
        case PlanToken::ArrayClose:
            return "]";
        case PlanToken::Comma:
            return ",";
        case PlanToken::Colon:
            return ":";
        case PlanToken::True:
            return "True";
        case PlanToken::False:
            return "False";
        case PlanToken::Null:
            return "Null";
        case PlanToken::Number:
            return numberText();
        case PlanToken::Word:
            return std::string(tokenText_);
        case PlanToken::String:
            break;
    }
    // A NUL would cut the message short where it is shown.
    std::string text;
    readStringToken(tokenStart_, end_, &text);
    std::string name;
    for (const char c : text) {
        if (c == '\0')
            name += kReplacementCharacter;
        else
            name += c;
    }
    return name;
}

std::string PlanReaderScanner::numberText() const {
    std::string text;
    if (tokenText_.front() == '.') text += '0';
    return text.append(tokenText_);
}

void PlanReaderScanner::failCharacter(const char* at) const {
    throw ParseFailure({ParseFault::Kind::InvalidCharacter, line_,
                        static_cast<std::size_t>(at - lineStart_),
                        std::string(shownCharacter(at, end_))});
}

void PlanReaderScanner::failLineEnd() const {
    throw ParseFailure({ParseFault::Kind::StringPastLineEnd,
                        line_,
                        static_cast<std::size_t>(tokenStart_ - lineStart_),
                        {}});
}

}  // namespace wayquill
