// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/strict_xml_checker.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace wayquill::testing {
namespace {

// Leaves the checker with the first problem found.
struct Problem {
    // The message that fail builds, "line N: " followed by the reason; strictXmlProblem returns it
    // unchanged.
    std::string text;
};

// The only control characters that pass are tab, line feed and carriage return. Surrogates
// U+D800..U+DFFF, U+FFFE and U+FFFF also give false.
bool isXmlCharacter(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII letters and "_" may start a name; digits, "-", "." and ":" may only follow it.
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '-' || c == '.' || c == ':'; }

// Gives at least four hex digits: 0xB gives "U+000B" and 0x1F600 gives "U+1F600". Callers never
// pass more than 0x10FFFF, so "U+10FFFF" and its terminator fit in 16 bytes.
std::string codePointName(std::uint32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The character at the start of `text` and its length in bytes; a length of 0 for bytes that are
// not valid UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
std::pair<std::uint32_t, std::size_t> decodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Precondition: text is not empty. checkCharacters calls this only while bytes remain.
    const unsigned char first = byte(0);
    if (first < 0x80) return {first, 1};
    std::size_t length = 0;
    // These bounds apply to the second byte only. E0 needs A0..BF (no overlong form), ED needs
    // 80..9F (no surrogate), F0 needs 90..BF (no overlong form) and F4 needs 80..8F (nothing above
    // U+10FFFF). For example, ED A0 80 would be U+D800 and fails on A0.
    unsigned char low = 0x80, high = 0xBF;
    std::uint32_t c = 0;
    // C0 and C1 could only start overlong two-byte forms of U+0000..U+007F, so they fall to the
    // failure branch.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        c = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        c = first & 0x0F;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        c = first & 0x07;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        // A continuation byte 80..BF, or any byte F5..FF, cannot start a character.
        return {0, 0};
    }
    // A sequence cut short by the end of the text.
    if (text.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {0, 0};
        // Worked example for E2 82 AC: c starts at 0x2, becomes (0x2<<6)|0x02 = 0x82, then
        // (0x82<<6)|0x2C = 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

// Callers pass only XML characters, so c is at most 0x10FFFF and the first byte of a four-byte
// form is at most F4. For example, 0xE9 gives C3 A9.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One entry of rootElement's stack of elements whose end tag has not yet come. rule points into
// vocabulary_.elements.
struct OpenElement {
    const XmlElementRule* rule;
    // It is -1 until the first child. startTag stores the first index of the place the child took,
    // not the child's own index.
    int lastChild = -1;  // position in rule->children of the last child seen
    std::string text;    // character data of a text-only element
};

// A one-shot parser over text_ with the cursor at_. Each method expects at_ on its own construct,
// for example reference expects it on "&", and leaves at_ just past that construct. Every problem
// throws from fail, so parsing stops at the first one.
class Checker {
  public:
    Checker(std::string_view text, const XmlVocabulary& vocabulary)
        : text_(text), vocabulary_(vocabulary) {}

    // The whole text is checked for characters first, so the parsing steps below can compare bytes
    // without decoding.
    void check() {
        checkCharacters();
        // A declaration is taken only at offset 0 and only when a blank follows "<?xml". "<?xml-x"
        // and a declaration after a blank both reach the root check below as "<?" and fail.
        if (startsWith("<?xml") && at(5) != '\0' && isSpace(at(5))) declaration();
        misc();
        // A document type declaration ("<!DOCTYPE") also ends here.
        if (!startsWith("<") || startsWith("</") || startsWith("<!") || startsWith("<?")) {
            fail("no root element");
        }
        rootElement();
        misc();
        if (at_ != text_.size()) fail("something after the root element");
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + at_, '\n'));
        throw Problem{"line " + std::to_string(line) + ": " + what};
    }

    // Past the end this returns '\0', which every character test rejects, so lookahead needs no
    // bounds checks. A real U+0000 never gets this far, because checkCharacters has rejected it.
    char at(std::size_t offset = 0) const {
        return at_ + offset < text_.size() ? text_[at_ + offset] : '\0';
    }
    // substr throws std::out_of_range if at_ exceeds text_.size(), so at_ must stay within the
    // text.
    bool startsWith(std::string_view literal) const {
        return text_.substr(at_).substr(0, literal.size()) == literal;
    }
    void expect(std::string_view literal) {
        if (!startsWith(literal)) fail("expected \"" + std::string(literal) + "\"");
        at_ += literal.size();
    }
    // Callers use the result to demand a blank before each attribute and each pseudo-attribute.
    bool skipSpace() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
        return at_ != start;
    }

    void checkCharacters() {
        for (std::size_t i = 0; i < text_.size();) {
            const auto [c, length] = decodeUtf8(text_.substr(i));
            // at_ follows each character so that fail reports that character's line; it is reset
            // to 0 afterwards for parsing.
            at_ = i;
            if (length == 0) fail("byte " + std::to_string(i) + " is not valid UTF-8");
            if (!isXmlCharacter(c)) fail(codePointName(c) + " is no XML character");
            i += length;
        }
        at_ = 0;
    }

    // Names of the vocabularies are plain ASCII.
    std::string_view name() {
        const std::size_t start = at_;
        if (!isNameStart(at())) fail("expected a name");
        while (at_ < text_.size() && isNameChar(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }

    // After "&": a predefined entity or a character reference, appended as its character.
    void reference(std::string& out) {
        // Skips the "&". Only a lowercase "x" marks hex: "&#X41;" fails as an empty character
        // reference.
        ++at_;
        if (at() == '#') {
            ++at_;
            const bool hex = at() == 'x';
            if (hex) ++at_;
            std::uint32_t c = 0;
            std::size_t digits = 0;
            for (;; ++at_, ++digits) {
                const char d = at();
                int value = -1;
                if (isDigit(d)) value = d - '0';
                if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
                if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
                if (value < 0) break;
                c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
                // The check runs after every digit, so c never overflows however many digits
                // follow, and leading zeros are harmless. For "&#x110000;" the sixth digit makes c
                // 0x110000 and fails.
                if (c > 0x10FFFF) fail("character reference beyond U+10FFFF");
            }
            if (digits == 0) fail("empty character reference");
            expect(";");
            // References obey the same rule as raw characters: "&#0;" and "&#xFFFE;" fail.
            if (!isXmlCharacter(c)) fail("reference to " + codePointName(c) + ", no XML character");
            appendUtf8(out, c);
            return;
        }
        // "&;" fails here as "expected a name".
        const std::string_view entity = name();
        expect(";");
        if (entity == "amp") {
            out += '&';
        } else if (entity == "lt") {
            out += '<';
        } else if (entity == "gt") {
            out += '>';
        } else if (entity == "quot") {
            out += '"';
        } else if (entity == "apos") {
            out += '\'';
        } else {
            fail("undeclared entity &" + std::string(entity) + ";");
        }
    }

    // Expects at_ on the opening quote. Returns the decoded value and leaves at_ just past the
    // closing quote.
    std::string quotedValue() {
        const char quote = at();
        if (quote != '"' && quote != '\'') fail("expected a quoted value");
        ++at_;
        std::string value;
        // At the end of the text at() gives '\0', which never equals the quote, so the next line
        // catches a value that is never closed.
        while (at() != quote) {
            const char c = at();
            if (at_ >= text_.size()) fail("value not closed");
            if (c == '<') fail("\"<\" in an attribute value");
            if (c == '&') {
                reference(value);
                continue;
            }
            // Only literal blanks are replaced: "a<tab>b" becomes "a b". A reference such as
            // "&#9;" goes through reference() and keeps its tab.
            value += isSpace(c) ? ' ' : c;  // attribute-value normalisation
            ++at_;
        }
        ++at_;
        return value;
    }

    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the last two optional.
    void declaration() {
        // check() calls this only after matching "<?xml" at offset 0.
        at_ = 5;
        bool first = true;
        for (const std::string_view pseudo : {"version", "encoding", "standalone"}) {
            const std::size_t before = at_;
            const bool space = skipSpace();
            if (!startsWith(pseudo)) {
                if (first) fail("the XML declaration has no version");
                // An absent pseudo-attribute rewinds to before the blank so the next one can find
                // it. In "<?xml version='1.0' standalone='yes'?>", encoding is absent and
                // standalone still sees its blank.
                at_ = before;
                continue;
            }
            if (!space) fail("no blank before " + std::string(pseudo));
            at_ += pseudo.size();
            skipSpace();
            expect("=");
            skipSpace();
            std::string value = quotedValue();
            if (pseudo == "version" && value != "1.0") fail("XML version " + value);
            if (pseudo == "encoding") {
                // ASCII upper-casing, so "utf-8" also passes.
                for (char& c : value) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
                if (value != "UTF-8") fail("encoding " + value);
            }
            if (pseudo == "standalone" && value != "yes" && value != "no") {
                fail("standalone " + value);
            }
            first = false;
        }
        skipSpace();
        expect("?>");
    }

    void comment() {
        // Skips "<!--". The first "--" after it must begin "-->", so "<!-- a--b -->" fails.
        // "<!--->" finds no "--" from offset 4 and fails as not closed.
        at_ += 4;
        const std::size_t end = text_.find("--", at_);
        if (end == std::string_view::npos) fail("comment not closed");
        at_ = end;
        expect("-->");  // "--" inside a comment is not allowed
    }

    // Blanks and comments outside the root element.
    void misc() {
        // Only blanks and comments may stand outside the root element; a processing instruction
        // there fails in check().
        for (;;) {
            skipSpace();
            if (!startsWith("<!--")) return;
            comment();
        }
    }

    // Elements are looked up by name alone, so a name that a child rule allows must also be listed
    // in vocabulary_.elements. fail never returns, so the end needs no return.
    const XmlElementRule& ruleOf(std::string_view element) {
        for (const XmlElementRule& rule : vocabulary_.elements) {
            if (rule.name == element) return rule;
        }
        fail("element <" + std::string(element) + "> is not part of the " +
             std::string(vocabulary_.kind) + " the program writes");
    }

    // The root element and everything in it, without recursion.
    void rootElement() {
        // startTag pushes an entry and close pops it. The loop ends when the root is popped, and
        // check() then treats anything left over as misc.
        std::vector<OpenElement> open;
        startTag(open);
        while (!open.empty()) {
            if (at_ >= text_.size())
                fail("the text ends inside <" + std::string(open.back().rule->name) + ">");
            if (startsWith("<!--")) {
                comment();
            } else if (startsWith("<![CDATA[")) {
                // CDATA content is taken raw, so "<![CDATA[a<b]]>" adds "a<b". In element-only
                // content it may hold only blanks.
                at_ += 9;
                const std::size_t end = text_.find("]]>", at_);
                if (end == std::string_view::npos) fail("CDATA section not closed");
                appendText(open.back(), text_.substr(at_, end - at_));
                at_ = end + 3;
            } else if (startsWith("</")) {
                endTag(open);
            } else if (startsWith("<?")) {
                fail("processing instruction");
            } else if (startsWith("<!")) {
                fail("markup declaration inside an element");
            } else if (startsWith("<")) {
                startTag(open);
            } else if (at() == '&') {
                std::string character;
                reference(character);
                // Even "&#32;" fails in element-only content, where a literal blank would pass.
                if (!open.back().rule->textOnly) fail("reference in element-only content");
                appendText(open.back(), character);
            } else {
                // The text runs to the next "<" or "&". find_first_of gives npos at the end, and
                // min turns that into text_.size().
                const std::size_t end = std::min(text_.find_first_of("<&", at_), text_.size());
                const std::string_view data = text_.substr(at_, end - at_);
                if (data.find("]]>") != std::string_view::npos) fail("\"]]>\" in character data");
                appendText(open.back(), data);
                at_ = end;
            }
        }
    }

    // Text-only elements collect their text for close(); element-only elements accept blanks and
    // nothing else.
    void appendText(OpenElement& element, std::string_view data) {
        if (element.rule->textOnly) {
            element.text += data;
        } else if (!std::all_of(data.begin(), data.end(), isSpace)) {
            fail("text in <" + std::string(element.rule->name) + ">");
        }
    }

    // Expects at_ on "<".
    void startTag(std::vector<OpenElement>& open) {
        ++at_;
        const std::string_view element = name();
        if (open.empty()) {
            if (element != vocabulary_.root) {
                fail("the root element is <" + std::string(element) + ">");
            }
        } else {
            // lastChild is the first rule of the place the last child took: the rules of one
            // place are a choice.
            OpenElement& parent = open.back();
            const auto& children = parent.rule->children;
            // The search starts at the current place, so its alternatives can still match, and
            // only moves forward. With children {x, y repeats, z orPrevious repeats}, "y z y"
            // passes with lastChild 1 throughout, but a later x is not found and fails.
            auto child = static_cast<std::size_t>(std::max(parent.lastChild, 0));
            while (child < children.size() && children[child].name != element) ++child;
            std::size_t place = child;
            while (place > 0 && place < children.size() && children[place].orPrevious) --place;
            const bool again = static_cast<int>(place) == parent.lastChild;
            // Whether a place may come again is decided by the matched rule's own repeats flag: y
            // after z fails when y does not repeat, even if z does.
            if (child == children.size() || (again && !children[child].repeats)) {
                fail("<" + std::string(element) + "> is not allowed here in <" +
                     std::string(parent.rule->name) + ">");
            }
            parent.lastChild = static_cast<int>(place);
        }
        const XmlElementRule& rule = ruleOf(element);

        std::vector<std::pair<std::string_view, std::string>> attributes;
        for (;;) {
            const bool space = skipSpace();
            // A tag like "<a/>" needs no blank. "<a x='1'y='2'>" fails on the missing blank.
            if (startsWith("/>") || startsWith(">")) break;
            if (!space) fail("no blank before an attribute");
            const std::string_view attribute = name();
            skipSpace();
            expect("=");
            skipSpace();
            std::string value = quotedValue();
            if (std::any_of(attributes.begin(), attributes.end(),
                            [&](const auto& seen) { return seen.first == attribute; })) {
                fail("attribute " + std::string(attribute) + " twice");
            }
            attributes.emplace_back(attribute, std::move(value));
        }
        checkAttributes(rule, attributes);

        // The element is pushed before "/>" is handled, so close() runs textProblem for a
        // self-closing text-only element as well, with empty text.
        open.push_back({&rule, -1, {}});
        if (startsWith("/>")) {
            at_ += 2;
            close(open);
        } else {
            ++at_;
        }
    }

    // Every attribute named by the rule is required and any other is rejected. The remaining
    // values then go through vocabulary_.attributeProblem, when it is set.
    void checkAttributes(const XmlElementRule& rule,
                         const std::vector<std::pair<std::string_view, std::string>>& attributes) {
        const std::string element(rule.name);
        for (const std::string_view required : rule.attributes) {
            const auto found =
                std::find_if(attributes.begin(), attributes.end(),
                             [&](const auto& attribute) { return attribute.first == required; });
            if (found == attributes.end()) {
                fail("<" + element + "> without " + std::string(required));
            }
        }
        for (const auto& [attribute, value] : attributes) {
            const std::string shown =
                "<" + element + "> " + std::string(attribute) + "=\"" + value + "\" ";
            if (std::find(rule.attributes.begin(), rule.attributes.end(), attribute) ==
                rule.attributes.end()) {
                fail("<" + element + "> has attribute " + std::string(attribute));
            }
            const std::string problem =
                vocabulary_.attributeProblem
                    ? vocabulary_.attributeProblem(rule.name, attribute, value)
                    : "";
            if (!problem.empty()) fail(shown + problem);
        }
    }

    void endTag(std::vector<OpenElement>& open) {
        // Expects at_ on "</". Blanks are allowed before ">", but not after "</".
        at_ += 2;
        const std::string_view element = name();
        skipSpace();
        expect(">");
        if (element != open.back().rule->name) {
            fail("</" + std::string(element) + "> closes <" + std::string(open.back().rule->name) +
                 ">");
        }
        close(open);
    }

    void close(std::vector<OpenElement>& open) {
        const OpenElement& element = open.back();
        // The root has no parent, so textProblem receives an empty parent name.
        const std::string_view parent =
            open.size() > 1 ? open[open.size() - 2].rule->name : std::string_view();
        std::string problem;
        if (element.rule->textOnly && vocabulary_.textProblem) {
            // The text includes CDATA content and decoded references, in document order.
            problem = vocabulary_.textProblem(element.rule->name, parent, element.text);
        }
        if (!problem.empty()) {
            fail("<" + std::string(element.rule->name) + ">" + element.text + "</...> " + problem);
        }
        open.pop_back();
    }

    std::string_view text_;
    const XmlVocabulary& vocabulary_;
    std::size_t at_ = 0;
};

}  // namespace

std::string strictXmlProblem(std::string_view text, const XmlVocabulary& vocabulary) {
    try {
        // Only Problem is caught; any other exception reaches the caller.
        Checker(text, vocabulary).check();
    } catch (const Problem& problem) {
        return problem.text;
    }
    return "";
}

// "007.50" gives whole "7" and fraction "5". "0.0" gives two empty parts, which means zero. The
// parts still point into the original text.
XmlDecimal trimmedXmlDecimal(XmlDecimal decimal) {
    while (!decimal.whole.empty() && decimal.whole.front() == '0') decimal.whole.remove_prefix(1);
    while (!decimal.fraction.empty() && decimal.fraction.back() == '0') {
        decimal.fraction.remove_suffix(1);
    }
    return decimal;
}

std::optional<XmlDecimal> splitXmlDecimal(std::string_view text) {
    XmlDecimal decimal;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        decimal.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // "5." gives whole "5" and an empty fraction; "+.5" gives an empty whole and fraction "5". "."
    // and "-" fail on the next line, and "1.2.3" fails because its fraction contains ".".
    const std::size_t point = text.find('.');
    decimal.whole = text.substr(0, point);
    if (point != std::string_view::npos) decimal.fraction = text.substr(point + 1);
    if (decimal.whole.empty() && decimal.fraction.empty()) return std::nullopt;
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), isDigit);
    };
    if (!digitsOnly(decimal.whole) || !digitsOnly(decimal.fraction)) return std::nullopt;
    return decimal;
}

// The sign is ignored. More than four whole digits always counts as larger, which also keeps the
// int below from overflowing, so bound must be below 10000. For bound 180: "-180.000" gives 0,
// "180.5" gives 1 and "00179.9" gives -1.
int compareMagnitude(const XmlDecimal& decimal, int bound) {
    const XmlDecimal value = trimmedXmlDecimal(decimal);
    if (value.whole.size() > 4) return 1;
    int whole = 0;
    for (const char c : value.whole) whole = whole * 10 + (c - '0');
    if (whole != bound) return whole < bound ? -1 : 1;
    return value.fraction.empty() ? 0 : 1;
}

}  // namespace wayquill::testing
