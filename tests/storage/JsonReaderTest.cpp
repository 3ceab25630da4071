/*
 * Feeds texts to parseJson and compares what comes back: which keys survive, how numbers are
 * typed, how escapes and surrogates read, which message a failure gives and how large a document
 * may be. Results are mostly written out again with toJsonText, so several tests cover the writer
 * too. Two helpers fold the parser's status into the value, which lets a check be a single
 * expression.
 */
#include "constants/RecordKeys.h"
#include "storage/Json.h"
#include "storage/JsonLimits.h"
#include "tests/support/LoneSurrogates.h"
#include "tests/support/RepeatedText.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;

// Gives the parsed value, or a string starting with "refused: " and the parser's message. The two
// cannot be confused, because a successful parse has an object, an array or nothing at its root,
// never a string.
juce::var readJson(const std::string& text)
{
    juce::var value = "before";
    const auto result = parseJson(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), value);
    return result.wasOk() ? value : juce::var("refused: " + result.getErrorMessage());
}

bool readsJsonText(const std::string& text)
{
    return !readJson(text).toString().startsWith("refused");
}

TEST(JsonReader, ReadsAsTheFrameworksParserDidWithTheProductsKeysOnly)
{
    // Blank text is no error: it succeeds and replaces "before" with void.
    EXPECT_TRUE(readJson(" \r\n\t").isVoid());
    // An unknown key is dropped with everything below it, so the "Name" and "ID" inside "Unknown"
    // do not surface.
    EXPECT_EQ(
        toJsonText(readJson(R"({"ID": 7, "Name": "a", "Unknown": {"Name": [1, {"ID": 2}]}, "Sort": [null, true]})"),
                   JsonLayout::Compact),
        R"({"ID":7,"Name":"a","Sort":[null,true]})");
    // Of two equal keys the later value wins, and an empty key is dropped like an unknown one.
    EXPECT_EQ(toJsonText(readJson(R"({"ID": 1, "Unknown": [[], {}], "ID": 2, "": 3})"), JsonLayout::Compact),
              R"({"ID":2})");
    // Reading stops at the bracket that closes the root. An object whose keys are all unknown
    // stays, as {}.
    EXPECT_EQ(toJsonText(readJson(R"([{"x": 1}, {"Name": {"y": 2}}] trailing, as ever)"), JsonLayout::Compact),
              R"([{},{"Name":{}}])");

    // Numbers are typed as the framework's parser typed them.
    const auto numbers = readJson("[2147483647, 2147483648, -2147483648, 9223372036854775807, 1.5, 1e308, -1e308, 0]");
    ASSERT_TRUE(numbers.isArray()) << numbers.toString();
    // 2147483647 is an int, yet -2147483648 is an int64 although it would fit in 32 bits.
    EXPECT_TRUE(numbers[0].isInt() && numbers[2].isInt64() && numbers[4].isDouble()) << toJsonText(numbers);
    EXPECT_EQ(static_cast<juce::int64>(numbers[1]), 2147483648);
    EXPECT_EQ(static_cast<juce::int64>(numbers[3]), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ(static_cast<double>(numbers[5]), 1e308);
    EXPECT_EQ(static_cast<double>(numbers[6]), -1e308);

    // Escapes, with surrogate pairs joined into one character.
    const auto escaped = readJson(R"(["\ud83c\udfa7 \u00e9\n\"\\\/"])");
    ASSERT_TRUE(escaped.isArray()) << escaped.toString();
    // The pair d83c dfa7 joins as 0x10000 + (0x3c << 10) + 0x3a7 = U+1F3A7, which is f0 9f 8e a7
    // in UTF-8.
    EXPECT_EQ(readJson(R"(["\ud83c\udfa7 \u00e9\n\"\\\/"])")[0].toString(),
              juce::String::fromUTF8("\xf0\x9f\x8e\xa7 \xc3\xa9\n\"\\/"));
    EXPECT_EQ(readJson(R"({"Name": "\u0041"})")[keys::name].toString(), "A");
}

TEST(JsonReader, ALoneSurrogateHighOrLowEscapedOrInBytesReadsAsU_FFFD)
{
    for (const auto& [written, read] : test::surrogateCases)
    {
        const auto text = "{\"Name\": \"" + std::string(written) + "\", \"ID\": 1}";
        const auto value = readJson(text);
        EXPECT_EQ(value[keys::name].toString().toStdString(), read) << text;
        EXPECT_EQ(static_cast<int>(value[keys::id]), 1) << "The rest of the document reads as it is";
    }

    // A framework string ends at U+0000, which so reads as U+FFFD too, keeping what follows it.
    EXPECT_EQ(readJson(R"({"Name": "Room\u000040"})")[keys::name].toString().toStdString(), "Room\xef\xbf\xbd"
                                                                                            "40");

    // What the product writes holds surrogates in pairs only: a lone one in a framework string is U+FFFD.
    const juce::juce_wchar lone[] = {'a', 0xdc00, 0xd800, 0};
    // The low surrogate comes before the high one, so they form no pair and each turns into a
    // U+FFFD of its own.
    EXPECT_EQ(toJsonText(juce::var(juce::String(juce::CharPointer_UTF32(lone))), JsonLayout::Compact),
              "\"a\xef\xbf\xbd\xef\xbf\xbd\"");
}

TEST(JsonReader, AFailureLeavesTheValueAsItWasAndSaysWhere)
{
    // Messages are matched by their end, since the parser puts the position in front; the first
    // case spells out that position, 1:1, as well.
    const std::pair<std::string, std::string> cases[] = {
        {"12", "1:1: error: Expected '{' or '['"},
        {"\n  {\"Name\": \"cut", "Unexpected EOF in string constant"},
        {"[1e400]", "Number too big to be stored in double."},
        {"[1,]", "Syntax error"},
        {"{\"ID\" 1}", "Expected ':'"},
        {"[\"\\u12\"]", "Syntax error in unicode escape sequence"},
        {"[1 2]", "Expected ',' or ']'"},
        {"{\"ID\": 1 \"Name\": 2}", "Expected ',' or '}'"},
        {"{1: 2}", "Expected a property name in double-quotes"},
        {"['single']", "Syntax error"},
    };
    for (const auto& [text, message] : cases)
    {
        juce::var value = "before";
        EXPECT_TRUE(parseJson(text, value).getErrorMessage().endsWith(message))
            << text << ": " << parseJson(text, value).getErrorMessage();
        // The caller's value survives even when the parser had already read part of the document,
        // as in "[1,]".
        EXPECT_EQ(value, juce::var("before"));
    }
}

/** A document that holds `count` of something, and the bound on that count. */
struct JsonBound
{
    const char* what;
    // Builds a valid document with exactly `count` of the thing, counting the outermost array or
    // object where it is one of them.
    std::function<std::string(std::size_t count)> make;
    std::size_t limit;
};

TEST(JsonReader, ADocumentAtEachBoundReadsAndOnePastItIsRefused)
{
    const auto count = [](std::size_t n) { return static_cast<int>(n); };
    // Where the root itself counts, the maker adds n - 1 more: for n = 3, "objects and arrays"
    // gives [{},{}] and the skipped key gives {"x": [[]]}. The skipped case shows that depth is
    // bounded even in parts that are thrown away.
    const JsonBound bounds[] = {
        {"arrays within one another", [](std::size_t n) { return std::string(n, '[') + std::string(n, ']'); },
         JsonLimits::depth},
        {"arrays within one another under a key that is skipped",
         [](std::size_t n) { return "{\"x\": " + std::string(n - 1, '[') + std::string(n - 1, ']') + "}"; },
         JsonLimits::depth},
        {"bytes of a string", [](std::size_t n) { return "[\"" + std::string(n, 'x') + "\"]"; },
         JsonLimits::stringBytes},
        {"bytes of a key", [](std::size_t n) { return "{\"" + std::string(n, 'x') + "\": 0}"; },
         JsonLimits::stringBytes},
        {"objects and arrays",
         [&](std::size_t n)
         {
             return "["
                    + test::repeatText(
                        count(n - 1), [](int) { return "{}"; }, ",")
                    + "]";
         },
         JsonLimits::containers},
        {"values",
         [&](std::size_t n)
         {
             return "["
                    + test::repeatText(
                        count(n - 1), [](int) { return "0"; }, ",")
                    + "]";
         },
         JsonLimits::values},
    };

    for (const auto& [what, make, limit] : bounds)
    {
        SCOPED_TRACE(what);
        // Reading at the limit also proves that no other bound is met first. Nested arrays, for
        // one, count as containers too, so the depth bound cannot exceed the container bound.
        EXPECT_TRUE(readsJsonText(make(limit)));
        EXPECT_FALSE(readsJsonText(make(limit + 1)));
    }
}
} // namespace
} // namespace ostrel
