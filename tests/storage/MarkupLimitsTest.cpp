#include "storage/MarkupLimits.h"
#include "storage/Xml.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel
{
namespace
{
using Limits = MarkupLimits;

std::string name(int i)
{
    return "n" + std::to_string(i);
}

bool readsXml(const std::string& text)
{
    return parseXml(juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))) != nullptr;
}

/** A document that holds `count` of something, and the bound on that count. */
struct Bound
{
    const char* what;
    std::function<std::string(int count)> make;
    std::size_t limit;
    std::function<bool(const std::string&)> reads;
};

TEST(MarkupLimits, ADocumentAtEachBoundReadsAndOnePastItIsRefused)
{
    const auto bytes = [](int count) { return std::string(static_cast<std::size_t>(count), 'x'); };

    const Bound bounds[] = {
        {"attributes of one element",
         [](int count) { return "<a" + test::repeatText(count, [](int i) { return " " + name(i) + "=''"; }) + "/>"; },
         Limits::attributesPerElement, readsXml},
        {"names of elements and attributes",
         [](int count)
         { return "<r a=''>" + test::repeatText(count - 2, [](int i) { return "<" + name(i) + "/>"; }) + "</r>"; },
         Limits::names, readsXml},
        {"bytes of a value", [&](int count) { return "<a v=\"" + bytes(count) + "\"/>"; }, Limits::valueBytes,
         readsXml},
        {"bytes of text", [&](int count) { return "<a><b/>" + bytes(count) + "</a>"; }, Limits::valueBytes, readsXml},
        {"bytes of character data", [&](int count) { return "<a><![CDATA[" + bytes(count) + "]]></a>"; },
         Limits::valueBytes, readsXml},
        {"references in a value of a megabyte",
         [](int count)
         {
             const auto references = test::repeatText(count, [](int) { return "&quot;"; });
             return "<a v=\"" + references + std::string((1 << 20) - 2 - references.size(), 'x') + "\"/>";
         },
         Limits::valueReferenceBytes >> 20, readsXml},
        {"elements within one another",
         [](int count) {
             return test::repeatText(count, [](int) { return "<a>"; })
                    + test::repeatText(count, [](int) { return "</a>"; });
         },
         Limits::depth, readsXml},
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
    const auto attribute = [](int i) { return " " + name(i) + "='1'"; };
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> documents{
        {"<a" + test::repeatText(400'000, attribute) + "/>", readsXml},
        {"<r>" + test::repeatText(400'000, [&](int i) { return "<e" + attribute(i) + "/>"; }) + "</r>", readsXml},
        {"<a v='" + test::repeatText(65'536, [](int) { return std::string(58, 'x') + "&quot;"; }) + "'/>", readsXml},
    };

    for (const auto& [text, reads] : documents)
    {
        SCOPED_TRACE(text.substr(0, 40));
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(reads(text));
        EXPECT_LT(std::chrono::steady_clock::now() - started, test::hangLimit);
    }
}
} // namespace
} // namespace ostrel
