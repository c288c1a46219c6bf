// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/failures/errors.h"
#include "conversion/failures/failure_message.h"
#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_reader_number.h"
#include "conversion/reading/plan_readings.h"
#include "conversion/reading/plan_token.h"
#include "conversion/reading/plan_value.h"

namespace wayquill {
namespace {

// A compact picture of a value: integers bare, unsigned integers with "u", doubles in their text
// reading, strings quoted as they are, a member without value as "-".
std::string picture(const PlanValue* value) {
    if (value == nullptr) return "-";
    switch (value->kind()) {
        case PlanKind::Integer:
        case PlanKind::Floating:
            return readText(value);
        case PlanKind::Unsigned:
            return readText(value) + "u";
        case PlanKind::String:
            return std::string("\"").append(value->textValue()).append("\"");
        case PlanKind::Boolean:
            return value->booleanValue() ? "true" : "false";
        case PlanKind::Null:
            return "null";
        case PlanKind::Missing:
            return "?";
        case PlanKind::Array: {
            std::string out = "[";
            for (std::size_t i = 0; i < elementCount(value); ++i) {
                if (i > 0) out += ',';
                out += picture(elementAt(value, i));
            }
            return out + "]";
        }
        case PlanKind::Object: {
            std::string out = "{";
            for (std::size_t i = 0; i < elementCount(value); ++i) {
                if (i > 0) out += ',';
                out.append(value->children()[2 * i].textValue()).append(":");
                out += picture(elementAt(value, i));
            }
            return out + "}";
        }
    }
    return "?";
}

// A document read one way or the other: in one pass where the values fit (every reading through
// PlanDocument), or in two.
constexpr PlanReader::Passes kBothWays[] = {PlanReader::Passes::OneWhereItFits,
                                            PlanReader::Passes::Two};

struct ReadDocument {
    TextBuffer block;
    const PlanValue* root = nullptr;
};

ReadDocument readDocument(std::string_view input, PlanReader::Passes passes) {
    ReadDocument document;
    document.block.append(input);
    document.root = PlanReader::read(document.block, passes);
    return document;
}

std::string parseFailure(std::string_view input,
                         PlanReader::Passes passes = PlanReader::Passes::OneWhereItFits) {
    try {
        readDocument(input, passes);
    } catch (const ParseFailure& failure) {
        return failure.what();
    }
    return "(parsed)";
}

struct Accepted {
    std::string_view input;
    std::string_view picture;  // "" for no document
};

TEST(PlanReader, AcceptsTheDialect) {
    using namespace std::string_view_literals;
    const Accepted cases[] = {
        // No document, and no failure, for input without a value.
        {"", ""},
        {" \t\r\n\r\n\n", ""},
        {":", ""},
        {" : anything ]", ""},
        // Only the first value counts; what follows is not even read.
        {"{} garbage \x01 /* [", "{}"},
        {"[1] [2]", "[1]"},
        {"1. x", "1"},
        // Names, quotes, literals in any case.
        {"{title: 'x'}", "{title:\"x\"}"},
        {"{_a9: TRUE, \"b\": False, 'c': nULL}", "{_a9:true,b:false,c:null}"},
        {"['say \"hi\"', \"it's\"]", "[\"say \"hi\"\",\"it's\"]"},
        {"{\"a\" :\t1 ,\"b\":[ ] , c:{}}", "{a:1,b:[],c:{}}"},
        // Number tokens and their kinds.
        {"[007, -0, 50, 50.0, 5e1, .5, -.5, 1.e2, .e5, .]",
         "[7,0,50,5.0000000000000000E+001,5.0000000000000000E+001,5.0000000000000000E-001,"
         "-5.0000000000000000E-001,1.0000000000000000E+002,0.0000000000000000E+000,"
         "0.0000000000000000E+000]"},
        {"[9223372036854775807, 9223372036854775808, 18446744073709551615, 18446744073709551616]",
         "[9223372036854775807,9223372036854775808u,18446744073709551615u,"
         "1.8446744073709552E+019]"},
        {"[-9223372036854775808, -9223372036854775809, 1E+2, 1e-400]",
         "[-9223372036854775808,-9.2233720368547758E+018,1.0000000000000000E+002,"
         "0.0000000000000000E+000]"},
        // Colons where values stand.
        {"[:, 1]", "[1]"},
        {"[:]", "[]"},
        {"{a: :, b: 1, c::}", "{a:-,b:1,c:-}"},
        // Escapes.
        {R"(["\"\'\/\\\b\f\n\r\t"])", "[\"\"'/\\\b\f\n\r\t\"]"},
        {R"(['\u00e9\u00C9\u0041'])",
         "[\"\xC3\xA9\xC3\x89"
         "A\"]"},
        {R"(["\uD83D\uDE00", "\ud83d\ude00!"])", "[\"\xF0\x9F\x98\x80\",\"\xF0\x9F\x98\x80!\"]"},
        // Lone surrogate halves become U+FFFD.
        {R"(["\uD83Dx", "\uDE00", "\uD83D\uD83D\uDE00", "\uD83D", "\uD83D\n"])",
         "[\"\xEF\xBF\xBDx\",\"\xEF\xBF\xBD\",\"\xEF\xBF\xBD\xF0\x9F\x98\x80\",\"\xEF\xBF\xBD\","
         "\"\xEF\xBF\xBD\n\"]"},
        {R"(["\u0000"])"sv, "[\"\0\"]"sv},
        // Bytes that are no valid UTF-8 become U+FFFD, each maximal bad piece once.
        {"['a\xFF"
         "b', '\xC3', '\xE2\x82x', '\xED\xA0\x80', '\xC0\xAF', '\xF0\x9F\x98\x80']",
         "[\"a\xEF\xBF\xBD"
         "b\",\"\xEF\xBF\xBD\",\"\xEF\xBF\xBDx\","
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\",\"\xEF\xBF\xBD\xEF\xBF\xBD\","
         "\"\xF0\x9F\x98\x80\"]"},
        {"{'\xFF': 1}", "{\xEF\xBF\xBD:1}"},
        // Control characters in strings are taken as they are.
        {"['a\tb\x01']", "[\"a\tb\x01\"]"},
    };
    for (const auto passes : kBothWays) {
        for (const auto& [input, expected] : cases) {
            SCOPED_TRACE(std::string(input));
            const ReadDocument document = readDocument(input, passes);
            if (expected.empty())
                EXPECT_EQ(document.root, nullptr);
            else
                EXPECT_EQ(picture(document.root), expected);
        }
    }
}

struct Rejected {
    std::string_view input;
    std::string_view message;
};

TEST(PlanReader, RejectsWithExactMessages) {
    using namespace std::string_view_literals;
    const Rejected cases[] = {
        // The input ends where a value must stand; at the end of input the position is the end
        // of the last line, and a final line break opens no new line.
        {"{\"a\":", "Error at line 1, Pos 5:Unexpected EOF encountered."},
        {"[", "Error at line 1, Pos 1:Unexpected EOF encountered."},
        {"[1,\r\n", "Error at line 1, Pos 3:Unexpected EOF encountered."},
        {"[1,\n  \n", "Error at line 2, Pos 2:Unexpected EOF encountered."},
        // A token where a value must stand; a comma before a closing bracket or brace.
        {"{'a':1,}", "Error at line 1, Pos 8:Unexpected token (}) encountered."},
        {"[1,]", "Error at line 1, Pos 4:Unexpected token (]) encountered."},
        {"{\"plan\":{\"wayPoints\":[{\"latitude\":1},\n]}}",
         "Error at line 2, Pos 1:Unexpected token (]) encountered."},
        {"[,]", "Error at line 1, Pos 2:Unexpected token (,) encountered."},
        {"{\"a\":}", "Error at line 1, Pos 6:Unexpected token (}) encountered."},
        {"{\"a\":,}", "Error at line 1, Pos 6:Unexpected token (,) encountered."},
        {"{\"a\": abc}", "Error at line 1, Pos 9:Unexpected token (abc) encountered."},
        {"  ]", "Error at line 1, Pos 3:Unexpected token (]) encountered."},
        {"yes", "Error at line 1, Pos 3:Unexpected token (yes) encountered."},
        {"[:,]", "Error at line 1, Pos 4:Unexpected token (]) encountered."},
        // No colon after a member name.
        {"{\"a\" 1}", "Error at line 1, Pos 6:Expected colon (:), got token \"1\"."},
        {"{a}", "Error at line 1, Pos 3:Expected colon (:), got token \"}\"."},
        {"{a true}", "Error at line 1, Pos 7:Expected colon (:), got token \"True\"."},
        {"{\"a\" \"b c\"}", "Error at line 1, Pos 10:Expected colon (:), got token \"b c\"."},
        {"{\"a\"", "Error at line 1, Pos 4:Expected colon (:), got token \"EOF\"."},
        // A member that does not begin with a name, the end of input inside an object included.
        {"{1:2}", "Error at line 1, Pos 2:Expected element name, got token \"1\""},
        {"{", "Error at line 1, Pos 1:Expected element name, got token \"EOF\""},
        {"{,}", "Error at line 1, Pos 2:Expected element name, got token \",\""},
        {"{true: 1}", "Error at line 1, Pos 5:Expected element name, got token \"True\""},
        {"{[", "Error at line 1, Pos 2:Expected element name, got token \"[\""},
        {"{\"a\":1,", "Error at line 1, Pos 7:Expected element name, got token \"EOF\""},
        // Something else than a comma or the closing bracket or brace after a value.
        {"[1 2]", "Error at line 1, Pos 4:Expected , or ], got token \"2\"."},
        {"[1", "Error at line 1, Pos 2:Expected , or ], got token \"EOF\"."},
        {"[1.]", "Error at line 1, Pos 3:Expected , or ], got token \"0.\"."},
        {"[1e5e5]", "Error at line 1, Pos 6:Expected , or ], got token \"e5\"."},
        {"[null:", "Error at line 1, Pos 6:Expected , or ], got token \":\"."},
        {"{\"a\":1 \"b\":2}", "Error at line 1, Pos 10:Expected , or ], got token \"b\"."},
        {"{\"a\":1]", "Error at line 1, Pos 7:Expected , or ], got token \"]\"."},
        // Number tokens that are no number, and those beyond the range of a double.
        {"[1e]", "Error at line 1, Pos 3:Number is not an integer or real number: 1e"},
        {"[-]", "Error at line 1, Pos 2:Number is not an integer or real number: -"},
        {"[--1]", "Error at line 1, Pos 2:Number is not an integer or real number: -"},
        {"[1.5e+3-2]", "Error at line 1, Pos 9:Number is not an integer or real number: 1.5e+3-2"},
        // A token that begins with "." shows as if "0" stood before it, as it is read.
        {"[.e]", "Error at line 1, Pos 3:Number is not an integer or real number: 0.e"},
        {"[..5]", "Error at line 1, Pos 4:Number is not an integer or real number: 0..5"},
        {"[.5e400]", "Error at line 1, Pos 7:Number is not an integer or real number: 0.5e400"},
        {"[1 .5]", "Error at line 1, Pos 5:Expected , or ], got token \"0.5\"."},
        {"{\"a\" .5}", "Error at line 1, Pos 7:Expected colon (:), got token \"0.5\"."},
        {"{.5: 1}", "Error at line 1, Pos 3:Expected element name, got token \"0.5\""},
        {"[-.5.5]", "Error at line 1, Pos 6:Expected , or ], got token \"0.5\"."},
        {"{\"a\": 1e400}",
         "Error at line 1, Pos 11:Number is not an integer or real number: 1e400"},
        {"-1e400", "Error at line 1, Pos 6:Number is not an integer or real number: -1e400"},
        // A colon as a later element.
        {"[1,:]", "Error at line 1, Pos 4:Empty element encountered."},
        {"[:,:]", "Error at line 1, Pos 4:Empty element encountered."},
        // Lines split at LF, CR and CRLF; LF CR is two breaks.
        {"{\n'a':1,\n}", "Error at line 3, Pos 1:Unexpected token (}) encountered."},
        {"{\r\n'a':1,\r\n}", "Error at line 3, Pos 1:Unexpected token (}) encountered."},
        {"{\r'a':1,\r}", "Error at line 3, Pos 1:Unexpected token (}) encountered."},
        {"[1,\n\r  ]", "Error at line 3, Pos 3:Unexpected token (]) encountered."},
        // Single characters.
        {"// plan\n{}", "Invalid character at line 1, pos 0: '/'"},
        {"\xEF\xBB\xBF{}", "Invalid character at line 1, pos 0: '\xEF\xBB\xBF'"},
        {"[+1]", "Invalid character at line 1, pos 1: '+'"},
        {"[1,\r\n  #]", "Invalid character at line 2, pos 2: '#'"},
        {"{\"a\":\"x\\q\"}", "Invalid character at line 1, pos 8: 'q'"},
        {"[\"\\u12G4\"]", "Invalid character at line 1, pos 6: 'G'"},
        {"[\"\\u12\"]", "Invalid character at line 1, pos 6: '\"'"},
        {"[\"\\\xC3\xA9\"]", "Invalid character at line 1, pos 3: '\xC3\xA9'"},
        {"[\f1]", "Invalid character at line 1, pos 1: '\f'"},
        {"[\0]"sv, "Invalid character at line 1, pos 1: '\xEF\xBF\xBD'"},
        {"[\xFF]", "Invalid character at line 1, pos 1: '\xEF\xBF\xBD'"},
        {"[\xE2\x82]", "Invalid character at line 1, pos 1: '\xEF\xBF\xBD'"},
        {"[\"\\u12", "string exceeds end of line"},
        // Strings end on their line.
        {"{\"a\":\"x\n\"}", "string exceeds end of line"},
        {"['abc\r'", "string exceeds end of line"},
        {"[\"abc", "string exceeds end of line"},
        {"[\"abc\\", "string exceeds end of line"},
        {"[\"abc\\\n\"]", "string exceeds end of line"},
        {"[\"\\u12\n", "string exceeds end of line"},
    };
    for (const auto passes : kBothWays) {
        for (const auto& [input, message] : cases) {
            SCOPED_TRACE(std::string(input));
            EXPECT_EQ(parseFailure(input, passes), message);
        }
    }
}

// The failure carries what its message names, as values a translation words anew; a string not
// closed on its line has its line and its opening quote's position, though the English words
// name neither.
TEST(PlanReader, ParseFailureCarriesItsFault) {
    using Kind = ParseFault::Kind;
    const struct {
        std::string_view input;
        ParseFault fault;
    } cases[] = {
        {"{\"a\" \"b c\"}", {Kind::ExpectedColon, 1, 10, "b c"}},
        {"[1,\n  \n", {Kind::UnexpectedEnd, 2, 2, ""}},
        {"[1,:]", {Kind::EmptyElement, 1, 4, ""}},
        {"[1e]", {Kind::NumberNotReal, 1, 3, "1e"}},
        {"[1,\r\n  #]", {Kind::InvalidCharacter, 2, 2, "#"}},
        {"[1,\n  \"abc\n\"]", {Kind::StringPastLineEnd, 2, 2, ""}},
    };
    for (const auto passes : kBothWays) {
        for (const auto& [input, fault] : cases) {
            SCOPED_TRACE(std::string(input));
            try {
                readDocument(input, passes);
                ADD_FAILURE() << "parsed";
            } catch (const ParseFailure& failure) {
                EXPECT_EQ(failure.fault(), fault);
                EXPECT_EQ(failure.what(), failureText(fault));
            }
        }
    }
}

TEST(PlanReader, NestsUpToAThousandLevels) {
    for (const auto passes : kBothWays) {
        const std::string deepest = std::string(1000, '[') + "7" + std::string(1000, ']');
        const ReadDocument document = readDocument(deepest, passes);
        const PlanValue* value = document.root;
        for (int level = 0; level < 1000; ++level) {
            ASSERT_EQ(elementCount(value), 1u);
            value = elementAt(value, 0);
        }
        EXPECT_EQ(readText(value), "7");

        EXPECT_EQ(parseFailure(std::string(1001, '[') + std::string(1001, ']'), passes),
                  "Error at line 1, Pos 1001:Nesting too deep.");
        EXPECT_EQ(parseFailure(std::string(100'000, '['), passes),
                  "Error at line 1, Pos 1001:Nesting too deep.");

        std::string objects;
        for (int level = 0; level < 1000; ++level) objects += "{a:";
        EXPECT_EQ(parseFailure(objects + "{", passes),
                  "Error at line 1, Pos 3001:Nesting too deep.");
        EXPECT_EQ(parseFailure(objects + "[]" + std::string(999, '}'), passes),
                  "Error at line 1, Pos 3001:Nesting too deep.");
        EXPECT_EQ(parseFailure(objects + "1" + std::string(1000, '}'), passes), "(parsed)");
    }
}

// Texts of more values than bytes (beyond a small allowance) are read again in two passes, also
// when that shows only near their end, and read the same as texts that fit one pass.
TEST(PlanReader, ManyTinyValuesAreReadInTwoPasses) {
    const auto ones = [](std::size_t count) {
        std::string text = "[";
        for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "1" : ",1";
        return text + "]";
    };
    const auto emptyArrays = [](std::size_t count) {
        std::string text = "{a: 'x', b: [";
        for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "[]" : ",[]";
        return text + "], c: [1, {d: 2}]}";
    };
    for (const std::string& text : {ones(10), ones(50'000), emptyArrays(10), emptyArrays(50'000),
                                    "[" + ones(30'000) + "," + ones(30'000) + "]"}) {
        SCOPED_TRACE(text.size());
        const std::string once = picture(readDocument(text, PlanReader::Passes::Two).root);
        EXPECT_EQ(picture(PlanDocument::parse(text).root()), once);
    }
    EXPECT_EQ(parseFailure(ones(50'000) + ","), "(parsed)");
    EXPECT_EQ(parseFailure(ones(50'000).replace(99'000, 1, " ")),
              "Error at line 1, Pos 99002:Expected , or ], got token \"1\".");
}

TEST(PlanReader, ValuesAtTheVeryEndOfTheText) {
    // Values are read again from the text, where nothing follows the last token.
    for (const auto& [input, text] : {std::pair{"7", "7"},
                                      {"-1.5e3", "-1.5000000000000000E+003"},
                                      {"'x'", "x"},
                                      {"\"\\u00e9\"", "\xC3\xA9"},
                                      {"tRUE", "True"},
                                      {"[1,2]", ""}}) {
        SCOPED_TRACE(input);
        const PlanDocument document = PlanDocument::parse(input);
        ASSERT_NE(document.root(), nullptr);
        if (*text != '\0') {
            EXPECT_EQ(readText(document.root()), text);
        }
    }
    EXPECT_EQ(picture(PlanDocument::parse("{a:[[]],b:{c:'d'}}").root()), "{a:[[]],b:{c:\"d\"}}");
}

TEST(PlanReader, MemberNamesAreComparedAsTheirTexts) {
    const PlanDocument document = PlanDocument::parse(
        R"({"l\u0061titude": 1, 'alti\'tude': 2, "lat": 3, latitudeX: 4, "caf\u00e9": 5,)"
        "\"na\xC3\xAFve\": 6, \"bad\xFF\": 7, \"tab\\t\": 8}");
    const PlanValue* root = document.root();
    const auto number = [&](std::string_view name) {
        const PlanValue* value = memberLookup(root, name);
        return value ? readText(value) : "-";
    };
    EXPECT_EQ(number("latitude"), "1");
    EXPECT_EQ(number("alti'tude"), "2");
    EXPECT_EQ(number("lat"), "3");
    EXPECT_EQ(number("la"), "-");
    EXPECT_EQ(number("latitudeX"), "4");
    EXPECT_EQ(number("caf\xC3\xA9"), "5");
    EXPECT_EQ(number("na\xC3\xAFve"), "6");
    EXPECT_EQ(number("bad\xEF\xBF\xBD"), "7");  // the invalid byte reads as U+FFFD
    EXPECT_EQ(number("bad\xFF"), "-");
    EXPECT_EQ(number("tab\t"), "8");
    EXPECT_EQ(number("tab\\t"), "-");
}

TEST(PlanReader, DocumentsMoveAndRelease) {
    PlanDocument later;
    EXPECT_EQ(later.root(), nullptr);
    {
        PlanDocument document = PlanDocument::parse("{ab: 'cd'}");  // texts shorter than any buffer
        later = std::move(document);
    }
    EXPECT_EQ(readText(memberLookup(later.root(), "ab")), "cd");
}

// Numbers are read in one pass where they stand, plain ones without the general parser: every
// token must read as the general reading of the token gives it, bit for bit.
TEST(PlanReader, NumbersReadWhereTheyStandAsTheGeneralReading) {
    const char* const tokens[] = {"0",
                                  "-0",
                                  "007",
                                  "42",
                                  "-42",
                                  "123456789012345678",
                                  "-123456789012345678",
                                  "1234567890123456789",
                                  "9223372036854775807",
                                  "9223372036854775808",
                                  "18446744073709551616",
                                  "0.0",
                                  "-0.0",
                                  "47.3769000",
                                  "8.5417",
                                  "0.1",
                                  "0.3",
                                  "-90.000000001",
                                  "9007199254740993.5",
                                  "9007199254740992.0",
                                  "0.1234567890123456789",
                                  "1.0000000000000000000001",
                                  "123.4567890123456789",
                                  "1e5",
                                  "1.5e3",
                                  "2.5E-3",
                                  "1.5e+3",
                                  "1.5-3",
                                  ".5",
                                  "-.5",
                                  "5.",
                                  "1.2.3",
                                  "12abc",
                                  "1.5,",
                                  "3.14159265358979323846264338327950288419716939937510",
                                  "12-3",
                                  "12+3",
                                  "12e",
                                  "-",
                                  "-.",
                                  "-5.e3"};
    // The token at the end of the text, and with text after it (read eight bytes at a time).
    for (const std::string_view after : {"", ", 12345678901234567890]"}) {
        for (const char* token : tokens) {
            // The NUL after a document's text.
            const std::string text = std::string(token).append(after) + '\0';
            const char* const limit = text.data() + text.size() - 1;
            const std::string_view whole(text.data(),
                                         numberTokenEnd(text.data(), limit) - text.data());
            const std::optional<PlanNumber> general = readNumberToken(whole);
            // A plain number, which the scanner takes without a check, is the whole token and
            // surely a number.
            const PlainNumber plain = scanPlainNumber(text.data());
            if (plain.surelyNumber(text.data())) {
                EXPECT_EQ(plain.end, whole.data() + whole.size()) << token;
                EXPECT_TRUE(general.has_value()) << token;
            }
            if (!general) continue;  // not a number: the reader lets no such token in
            const PlanNumber read = readNumberAt(text.data(), limit);
            ASSERT_EQ(read.kind, general->kind) << token;
            // The bits of any kind.
            EXPECT_EQ(read.unsignedInteger, general->unsignedInteger) << token;
        }
    }
}

// Plain decimals are read as digits over a power of ten: the quotient must be what the general
// parser gives, for decimals of every length and magnitude.
TEST(PlanReader, PlainDecimalsAsTheGeneralParserReadsThem) {
    std::uint64_t seed = 11;
    const auto next = [&] {  // a fixed generator: the same decimals on every machine
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return seed >> 11;
    };
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t digits = next() % (std::uint64_t{1} << (1 + next() % 53));
        const int decimals = static_cast<int>(next() % 23);
        std::string text = std::to_string(digits);
        if (static_cast<int>(text.size()) <= decimals)
            text.insert(0, static_cast<std::size_t>(decimals) - text.size() + 1, '0');
        if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
        if (next() % 2 == 0) text.insert(0, 1, '-');
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<double> read = readDecimal(text);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

}  // namespace
}  // namespace wayquill
