/*
 * Holds parseJson to the bounds in MarkupLimits. One test builds a document exactly at each bound
 * and another one past it; the second test hands over documents far beyond the bounds and measures
 * how long the refusal takes. Each table row carries its own reading function, so the loops know
 * nothing about the format.
 */
#include "storage/MarkupLimits.h"
#include "storage/Json.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel
{
namespace
{
using Limits = MarkupLimits;

// Gives a different key for each index, "n0", "n1" and so on; repeated keys would not add up to a
// count of distinct ones.
std::string name(int i)
{
    return "n" + std::to_string(i);
}

bool readsJson(const std::string& text)
{
    juce::var value;
    return parseJson(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), value).wasOk();
}

/** A document that holds `count` of something, and the bound on that count. */
struct Bound
{
    const char* what;
    std::function<std::string(int count)> make;
    std::size_t limit;
    // True if the text is accepted; the loop calls it once at the limit and once past it.
    std::function<bool(const std::string&)> reads;
};

TEST(MarkupLimits, ADocumentAtEachBoundReadsAndOnePastItIsRefused)
{
    const auto bytes = [](int count) { return std::string(static_cast<std::size_t>(count), 'x'); };

    // For "different keys" each key sits in an object of its own, as in [{"n0": 0},{"n1": 0}], so
    // the count of names grows while no object has more than one key. "keys of one object" puts
    // them all together instead.
    const Bound bounds[] = {
        {"keys of one object",
         [](int count)
         {
             return "{"
                    + test::repeatText(
                        count, [](int i) { return '"' + name(i) + "\": 0"; }, ", ")
                    + "}";
         },
         Limits::keysPerObject, readsJson},
        {"different keys",
         [](int count)
         {
             return "["
                    + test::repeatText(
                        count, [](int i) { return "{\"" + name(i) + "\": 0}"; }, ",")
                    + "]";
         },
         Limits::names, readsJson},
        {"bytes of a string", [&](int count) { return "[\"" + bytes(count) + "\"]"; }, Limits::stringBytes, readsJson},
        {"bytes of a key", [&](int count) { return "{\"" + bytes(count) + "\": [\"\"]}"; }, Limits::stringBytes,
         readsJson},
        {"arrays within one another",
         [](int count) { return std::string(std::size_t(count), '[') + std::string(std::size_t(count), ']'); },
         Limits::depth, readsJson},
    };

    for (const auto& [what, make, limit, reads] : bounds)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(reads(make(static_cast<int>(limit))));
        EXPECT_FALSE(reads(make(static_cast<int>(limit) + 1)));
    }
}

TEST(MarkupLimits, WhatTheFrameworksParsersTakeMinutesForIsRefusedAtOnce)
{
    // The same 400,000 keys come once in a single object and once spread over as many objects, so
    // a bound on keys per object alone would not stop the second. Should the bounds ever be raised
    // past this number, the documents must grow with them.
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> documents{
        {"{"
             + test::repeatText(
                 400'000, [](int i) { return '"' + name(i) + "\": 1"; }, ",")
             + "}",
         readsJson},
        {"["
             + test::repeatText(
                 400'000, [](int i) { return "{\"" + name(i) + "\": 1}"; }, ",")
             + "]",
         readsJson},
    };

    for (const auto& [text, reads] : documents)
    {
        // The label is cut to 40 characters because each text runs to megabytes.
        SCOPED_TRACE(text.substr(0, 40));
        // The clock starts after the documents are built, so only the reading is timed.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(reads(text));
        EXPECT_LT(std::chrono::steady_clock::now() - started, test::hangLimit);
    }
}
} // namespace
} // namespace ostrel
