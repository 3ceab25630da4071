#include "storage/Xml.h"
#include "storage/XmlBounds.h"
#include "storage/XmlVocabularies.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ResourceUse.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace ostrel
{
namespace
{
constexpr std::size_t megabyte = 1 << 20;

/** `count` times what `make` gives for each, one after another; built with a loop, since some rows have millions. */
std::string repeat(std::size_t count, const std::function<void(std::string&, std::size_t)>& make)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        make(text, i);
    return text;
}

/** A value of 512 KB with 13,000 references, each within what a value could hold before. */
std::string quotedValue()
{
    const auto references = repeat(13'000, [](std::string& text, std::size_t) { text += "&quot;"; });
    return references + std::string(512 * 1024 - references.size(), 'x');
}

struct Hostile
{
    const char* what;
    std::string text;
    const XmlVocabulary& vocabulary;
    bool reads;
};

TEST(XmlHostile, EachDocumentIsReadOrRefusedWithinItsTimeAndAFewTimesItsBytes)
{
    const auto value = quotedValue();
    const auto fifty = [&](const char* element, const char* attribute)
    {
        return repeat(
            50, [&](std::string& text, std::size_t i)
            { text += "<" + std::string(element) + std::to_string(i) + " " + attribute + "=\"" + value + "\"/>"; });
    };
    const auto parameters = [&]
    {
        return repeat(50, [&](std::string& text, std::size_t)
                      { text += "<PARAM id=\"Volume\" value=\"" + value + "\"/>"; });
    };
    const auto manyEmpty = [](const char* element, std::size_t count)
    { return repeat(count, [&](std::string& text, std::size_t) { text += element; }); };

    const XmlVocabulary letters({.elements = {"a"}, .attributes = {"x"}, .keepsText = true});
    const std::vector<Hostile> documents{
        {"the state: 50 values of 512 KB, each with 13,000 references",
         "<PlugInState><parameters>" + parameters() + "</parameters></PlugInState>", getStateVocabulary(), true},
        {"a preset: the same",
         "<PlugInPreset><PlugInState><parameters>" + parameters() + "</parameters></PlugInState></PlugInPreset>",
         getPresetVocabulary(), true},
        {"favourites: the same", "<Favourites>" + fifty("fav", "Name") + "</Favourites>", getFavouritesVocabulary(),
         true},
        {"a preset of 7.9 million empty elements",
         "<PlugInPreset><PlugInState>" + manyEmpty("<PARAM/>", 7'900'000 / 2) + "</PlugInState></PlugInPreset>",
         getPresetVocabulary(), false},
        {"7.9 million empty elements that are skipped",
         "<PlugInPreset>" + manyEmpty("<a/>", 7'900'000) + "</PlugInPreset>", getPresetVocabulary(), false},
        {"32 MB of references in one value",
         "<a x='" + repeat(5'500'000, [](std::string& text, std::size_t) { text += "&quot;"; }) + "'/>", letters,
         false},
        {"32 MB of attributes that are skipped",
         "<a>"
             + repeat(2'000'000,
                      [](std::string& text, std::size_t i) { text += "<a y" + std::to_string(i % 8) + "=''/>"; })
             + "</a>",
         letters, false},
        {"nesting 10 million deep", manyEmpty("<a>", 10'000'000) + manyEmpty("</a>", 10'000'000), letters, false},
        {"skipped nesting 10 million deep",
         "<a>" + manyEmpty("<b>", 10'000'000) + manyEmpty("</b>", 10'000'000) + "</a>", letters, false},
        {"32 MB of text", "<a>" + std::string(32 * megabyte, 't') + "</a>", letters, true},
        {"32 MB of text in an element that is skipped", "<a><b>" + std::string(32 * megabyte, 't') + "</b></a>",
         letters, true},
        {"a value of 32 MB", "<a x='" + std::string(32 * megabyte, 'v') + "'/>", letters, true},
        {"billion laughs",
         "<!DOCTYPE a [<!ENTITY l0 'lol'>"
             + repeat(9,
                      [](std::string& text, std::size_t i)
                      {
                          text += "<!ENTITY l" + std::to_string(i + 1) + " '"
                                  + repeat(10, [&](std::string& inner, std::size_t)
                                           { inner += "&l" + std::to_string(i) + ";"; })
                                  + "'>";
                      })
             + "]><a>&l9;</a>",
         letters, false},
        {"laughs side by side to 32 MB",
         "<!DOCTYPE a [<!ENTITY l '" + std::string(4096, 'l') + "'>]><a>"
             + repeat(1'000'000, [](std::string& text, std::size_t) { text += "&l;"; }) + "</a>",
         letters, false},
    };

    for (const auto& [what, text, vocabulary, reads] : documents)
    {
        SCOPED_TRACE(what);
        const auto input = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
        // The heap that the reading thread holds, which the sanitizers' shadow memory does not swell. A value read
        // whole is held several times over at its peak: in expat's buffer, which grows by doubling, and in the tree.
        const test::AllocationCounter allocations;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(parseXml(input, vocabulary) != nullptr, reads);
        EXPECT_LT(std::chrono::steady_clock::now() - started, test::hangLimit);
        EXPECT_LT(allocations.getPeakHeldBytes(), 6 * text.size() + 16 * megabyte) << text.size() / megabyte << " MB";
    }
}
} // namespace
} // namespace ostrel
