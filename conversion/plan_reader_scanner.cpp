// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_reader_scanner.h"

#include "conversion/errors.h"
#include "conversion/utf8.h"
#include "files/page_prefault.h"

namespace wayquill {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Bare words start with an ASCII letter or "_" and go on with those and digits; a leading digit is
// taken by the number branch of next instead.
bool isWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isWordChar(char c) { return isWordStart(c) || isDigit(c); }

// Value of one hex digit in either letter case, or -1, which scanHexUnit turns into an
// invalid-character fault.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character as an invalid-character message shows it: the character itself, or U+FFFD for a
// byte that starts no valid UTF-8 character and for NUL, which would end the message early.
std::string_view shownCharacter(const char* at, const char* limit) {
    const std::size_t length = utf8SequenceAt({at, static_cast<std::size_t>(limit - at)}).length;
    // A length of 0 means no valid UTF-8 character starts at `at`.
    if (length == 0 || *at == '\0') return kReplacementCharacter;
    return {at, length};
}

void appendNumber(std::string& out, std::size_t number) { out += std::to_string(number); }

// Where the plain run of a string starting at `p` ends: at its quote, a backslash, a line break,
// a non-ASCII byte or the end of the input. Control characters other than line breaks are plain.
const char* plainRunEnd(const char* p, const char* end, char quote) {
    while (p != end) {
        const char c = *p;
        // Masking with 0x80 tests the top bit whether char is signed or not.
        if (c == quote || c == '\\' || c == '\n' || c == '\r' || (c & 0x80) != 0) break;
        ++p;
    }
    return p;
}

}  // namespace

PlanReaderScanner::PlanReaderScanner(std::string_view bytes, std::string& text,
                                     std::size_t extraRoom)
    : begin_(bytes.data()),
      at_(bytes.data()),
      end_(bytes.data() + bytes.size()),
      lineStart_(bytes.data()),
      text_(text) {
    // The copy starts at offset 0 of the emptied buffer, so an offset into `bytes` is the same
    // offset into `text`; plain strings and number tokens rely on this.
    text_.clear();
    // The reserve comes before data() is taken, so prefaulting touches the storage the copy is
    // then written to; the extra room lets decoded strings be appended up to that many bytes
    // without reallocating.
    text_.reserve(bytes.size() + extraRoom);
    prefaultForWriting(text_.data(), bytes.size());
    text_.append(bytes);
}

void PlanReaderScanner::lineBreak(const char* breakStart, const char* nextLine) {
    // The length leaves out the break characters: for "ab\r\ncd" the break starts at 2 and the
    // next line at 4, and 2 is kept for fail to report when the input ends right after a break.
    previousLineLength_ = static_cast<std::size_t>(breakStart - lineStart_);
    ++line_;
    lineStart_ = nextLine;
}

PlanToken PlanReaderScanner::next() {
    // Spaces, tabs and line breaks separate tokens; any other whitespace, such as a form feed,
    // falls through to failCharacter.
    while (at_ != end_) {
        const char c = *at_;
        if (c == ' ' || c == '\t') {
            ++at_;
        } else if (c == '\n') {
            lineBreak(at_, at_ + 1);
            ++at_;
        } else if (c == '\r') {
            // A CR LF pair counts as one break and a lone CR as a break of its own; at_ + 1 is
            // compared with end_ before it is read.
            const char* nextLine = at_ + 1 != end_ && at_[1] == '\n' ? at_ + 2 : at_ + 1;
            lineBreak(at_, nextLine);
            at_ = nextLine;
        } else {
            break;
        }
    }
    // Once at the end, each further call returns End again.
    if (at_ == end_) return token_ = PlanToken::End;

    const char c = *at_;
    switch (c) {
        case '{':
            ++at_;
            return token_ = PlanToken::ObjectOpen;
        case '}':
            ++at_;
            return token_ = PlanToken::ObjectClose;
        case '[':
            ++at_;
            return token_ = PlanToken::ArrayOpen;
        case ']':
            ++at_;
            return token_ = PlanToken::ArrayClose;
        case ',':
            ++at_;
            return token_ = PlanToken::Comma;
        case ':':
            ++at_;
            return token_ = PlanToken::Colon;
        case '"':
        case '\'':
            scanString(c);
            return token_ = PlanToken::String;
        default:
            break;
    }
    // A number may start with "-" or "." but not "+"; a "+" ends up as an invalid character.
    if (isDigit(c) || c == '-' || c == '.') {
        scanNumber();
        return token_ = PlanToken::Number;
    }
    if (isWordStart(c)) {
        // scanWord sets token_ itself, to True, False, Null or Word.
        scanWord();
        return token_;
    }
    // failCharacter never returns, so no token is returned here.
    failCharacter(at_);
}

void PlanReaderScanner::scanNumber() {
    // The first character always belongs to the token; then digits; a "." only when a digit or
    // an exponent mark follows it, and then all digits, "e", "E", "+" and "-" after it; an
    // exponent mark with one optional sign and its digits.
    const char* start = at_;
    // Taking the first character unchecked makes a lone "-" or "." a one-character number token.
    // For "1.5e+3x" the "." is followed by a digit, so p skips both, then takes "e+3" and stops at
    // "x"; for "1.x" the token is "1" and the "." is left for the next token; "12e" keeps its bare
    // "e".
    const char* p = at_ + 1;
    while (p != end_) {
        const char c = *p;
        if (isDigit(c)) {
            ++p;
            continue;
        }
        if (c == '.') {
            if (p + 1 != end_ && (isDigit(p[1]) || p[1] == 'e' || p[1] == 'E')) {
                p += 2;
                while (p != end_ &&
                       (isDigit(*p) || *p == 'e' || *p == 'E' || *p == '+' || *p == '-'))
                    ++p;
            }
        } else if (c == 'e' || c == 'E') {
            ++p;
            if (p != end_ && (*p == '+' || *p == '-')) ++p;
            while (p != end_ && isDigit(*p)) ++p;
        }
        // Any character other than a digit ends the token after at most one "." or exponent
        // section, so "1.2.3" gives "1.2" and then ".3".
        break;
    }
    at_ = p;
    // tokenText_ points into the input, not into the text buffer; tokenOffset measures it from
    // begin_.
    tokenText_ = std::string_view(start, static_cast<std::size_t>(p - start));
}

void PlanReaderScanner::scanWord() {
    const char* start = at_;
    const char* p = at_ + 1;
    while (p != end_ && isWordChar(*p)) ++p;
    at_ = p;
    tokenText_ = std::string_view(start, static_cast<std::size_t>(p - start));

    // The words to match are lower case; OR-ing 0x20 lowers ASCII upper-case letters and leaves
    // digits unchanged, so "TRUE" and "True" both give True, while "_" becomes a byte no letter
    // matches.
    const auto spells = [&](std::string_view word) {
        if (tokenText_.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((tokenText_[i] | 0x20) != word[i]) return false;  // ASCII letters: any case
        return true;
    };
    if (spells("true"))
        token_ = PlanToken::True;
    else if (spells("false"))
        token_ = PlanToken::False;
    else if (spells("null"))
        token_ = PlanToken::Null;
    else
        token_ = PlanToken::Word;
}

void PlanReaderScanner::scanString(char quote) {
    const char* const start = at_ + 1;
    const char* const runEnd = plainRunEnd(start, end_, quote);
    // When the run stops at the input's end or at anything but the quote, decodeString starts
    // again after the opening quote and either decodes the string or throws.
    if (runEnd != end_ && *runEnd == quote) {
        // All plain: the text is the buffer's copy of these very bytes.
        textOffset_ = static_cast<std::size_t>(start - begin_);
        textLength_ = static_cast<std::size_t>(runEnd - start);
        // at_ moves past the closing quote.
        at_ = runEnd + 1;
        return;
    }
    decodeString(quote);
}

// A string with escapes, non-ASCII characters or no closing quote on its line: its decoded text
// is appended to the buffer.
void PlanReaderScanner::decodeString(char quote) {
    // Decoded text starts at the buffer's current end, after the input copy and any strings
    // decoded before.
    textOffset_ = text_.size();
    const char* p = at_ + 1;
    std::uint32_t pendingHigh = 0;  // a high surrogate waiting for its low half
    const auto flushHigh = [&] {
        if (pendingHigh != 0) text_ += kReplacementCharacter;
        pendingHigh = 0;
    };
    for (;;) {
        const char* run = p;
        p = plainRunEnd(p, end_, quote);
        if (p != run) {
            flushHigh();
            text_.append(run, static_cast<std::size_t>(p - run));
        }
        // Strings cannot span lines: the input's end or a line break before the closing quote
        // throws.
        if (p == end_ || *p == '\n' || *p == '\r') failLineEnd();
        const char c = *p;
        if (c == quote) {
            flushHigh();
            at_ = p + 1;
            textLength_ = text_.size() - textOffset_;
            return;
        }
        if ((c & 0x80) != 0) {
            flushHigh();
            // appendUtf8Run advances p past every byte with the top bit set.
            appendUtf8Run(p, end_);
            continue;
        }
        // An escape.
        ++p;
        // A backslash as the last character of a line or of the input is the same unclosed-string
        // fault.
        if (p == end_ || *p == '\n' || *p == '\r') failLineEnd();
        const char e = *p++;
        if (e != 'u') flushHigh();
        switch (e) {
            case '"':
                text_ += '"';
                break;
            case '\'':
                text_ += '\'';
                break;
            case '/':
                text_ += '/';
                break;
            case '\\':
                text_ += '\\';
                break;
            case 'b':
                text_ += '\b';
                break;
            case 'f':
                text_ += '\f';
                break;
            case 'n':
                text_ += '\n';
                break;
            case 'r':
                text_ += '\r';
                break;
            case 't':
                text_ += '\t';
                break;
            case 'u': {
                const std::uint32_t unit = scanHexUnit(p);
                // scanHexUnit throws unless all four characters are hex digits, so exactly four
                // were read.
                p += 4;
                if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh != 0) {
                    appendCodePoint(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                    pendingHigh = 0;
                } else {
                    // A high half after another high half: flushing turns the first into U+FFFD
                    // before the new one waits.
                    flushHigh();
                    if (unit >= 0xD800 && unit <= 0xDBFF)
                        pendingHigh = unit;
                    else if (unit >= 0xDC00 && unit <= 0xDFFF)
                        text_ += kReplacementCharacter;  // a low half alone
                    else
                        appendCodePoint(unit);
                }
                break;
            }
            default:
                // An unknown escape letter: p was already moved past it, so p - 1 points at the
                // letter.
                failCharacter(p - 1);
        }
    }
}

// Each of the four characters is checked for the input's end or a line break before it is read.
// For "00e9" the unit is ((0*16+0)*16+14)*16+9 = 0xE9.
std::uint32_t PlanReaderScanner::scanHexUnit(const char* digits) {
    std::uint32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char* d = digits + i;
        if (d == end_ || *d == '\n' || *d == '\r') failLineEnd();
        const int value = hexValue(*d);
        if (value < 0) failCharacter(d);
        unit = unit * 16 + static_cast<std::uint32_t>(value);
    }
    return unit;
}

void PlanReaderScanner::appendCodePoint(std::uint32_t codePoint) {
    // The ranges give one to four UTF-8 bytes; the largest value reaching here is 0x10FFFF, from
    // the pair 0xDBFF, 0xDFFF, and lone surrogate halves never do. For 0xE9 the bytes are 0xC0 | 3
    // = 0xC3 and 0x80 | 0x29 = 0xA9.
    if (codePoint < 0x80) {
        text_ += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text_ += static_cast<char>(0xC0 | (codePoint >> 6));
        text_ += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text_ += static_cast<char>(0xE0 | (codePoint >> 12));
        text_ += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text_ += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text_ += static_cast<char>(0xF0 | (codePoint >> 18));
        text_ += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text_ += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text_ += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Copies the non-ASCII characters at `at`, each invalid byte sequence as one U+FFFD.
void PlanReaderScanner::appendUtf8Run(const char*& at, const char* limit) {
    // `at` is passed by reference and left at the first ASCII byte or `limit`, where decodeString
    // resumes its plain runs.
    while (at != limit && (*at & 0x80) != 0) {
        const Utf8Sequence sequence = utf8SequenceAt({at, static_cast<std::size_t>(limit - at)});
        if (sequence.length == 0) {
            text_ += kReplacementCharacter;
            // An invalid sequence is skipped by the invalidLength that utf8SequenceAt reports.
            at += sequence.invalidLength;
        } else {
            text_.append(at, sequence.length);
            at += sequence.length;
        }
    }
}

void PlanReaderScanner::fail(std::string_view fault) const {
    // At the end of the input the position is the end of the last line; a line break that ends
    // the input opens no further line.
    std::size_t line = line_;
    // Positions count bytes from the line's start, so a multi-byte character counts as several.
    std::size_t position = static_cast<std::size_t>(at_ - lineStart_);
    if (at_ == end_ && at_ == lineStart_ && line_ > 1) {
        line = line_ - 1;
        position = previousLineLength_;
    }
    std::string message = "Error at line ";
    appendNumber(message, line);
    message += ", Pos ";
    appendNumber(message, position);
    message += ':';
    message += fault;
    throw ParseFailure(message);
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
    std::string name;
    // One slice serves plain and decoded strings alike, as both are given by offset and length
    // into the buffer.
    for (const char c : std::string_view(text_).substr(textOffset_, textLength_)) {
        if (c == '\0')
            name += kReplacementCharacter;
        else
            name += c;
    }
    return name;
}

std::string PlanReaderScanner::numberText() const {
    std::string text;
    // A number token always holds at least its first character, so front has one to read; "-.5"
    // stays as it is, as only a leading "." gets the 0.
    if (tokenText_.front() == '.') text += '0';
    return text.append(tokenText_);
}

void PlanReaderScanner::failCharacter(const char* at) const {
    std::string message = "Invalid character at line ";
    appendNumber(message, line_);
    message += ", pos ";
    // Unlike fail, the position is that of `at` itself, which lies on the current line since
    // tokens and strings never span lines.
    appendNumber(message, static_cast<std::size_t>(at - lineStart_));
    message += ": '";
    // end_ keeps the character read within the input.
    message += shownCharacter(at, end_);
    message += '\'';
    throw ParseFailure(message);
}

// This message carries no line or position.
void PlanReaderScanner::failLineEnd() const { throw ParseFailure("string exceeds end of line"); }

}  // namespace wayquill
