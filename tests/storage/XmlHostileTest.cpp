#include "storage/Xml.h"
#include "storage/XmlBounds.h"
#include "storage/XmlVocabularies.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace ostrel
{
namespace
{
constexpr std::size_t megabyte = 1 << 20;

using test::repeatPiece;

const XmlVocabulary& getLetters()
{
    static const XmlVocabulary letters({.elements = {"a"}, .attributes = {"x"}, .keepsText = true});
    return letters;
}

/** A value of 512 KB with 13,000 references, each within what a value could hold before. */
std::string makeQuotedValue()
{
    const auto references = repeatPiece(13'000, "&quot;");
    return references + std::string(512 * 1024 - references.size(), 'x');
}

/** Fifty elements named after their position, each with the attribute set to the quoted value. */
std::string makeFifty(const std::string& element, const std::string& attribute)
{
    const auto value = makeQuotedValue();
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "<" + element + std::to_string(i) + " " + attribute + "=\"" + value + "\"/>";
    return text;
}

std::string makeParameters()
{
    return repeatPiece(50, "<PARAM id=\"Volume\" value=\"" + makeQuotedValue() + "\"/>");
}

/** One document that the reader must take within its time and a few times its bytes, made when its test runs, so
    that a process holds one at a time. */
struct Hostile
{
    const char* what;
    std::function<std::string()> make;
    const XmlVocabulary& (*vocabulary)();
    bool reads;
};

const std::vector<Hostile> hostileDocuments{
    {"the state: 50 values of 512 KB, each with 13,000 references",
     [] { return "<PlugInState><parameters>" + makeParameters() + "</parameters></PlugInState>"; }, getStateVocabulary,
     true},
    {"a preset: the same",
     [] {
         return "<PlugInPreset><PlugInState><parameters>" + makeParameters()
                + "</parameters></PlugInState></PlugInPreset>";
     },
     getPresetVocabulary, true},
    {"favourites: the same", [] { return "<Favourites>" + makeFifty("fav", "Name") + "</Favourites>"; },
     getFavouritesVocabulary, true},
    {"a preset of 7.9 million empty elements",
     [] {
         return "<PlugInPreset><PlugInState>" + repeatPiece(7'900'000 / 2, "<PARAM/>")
                + "</PlugInState></PlugInPreset>";
     },
     getPresetVocabulary, false},
    {"7.9 million empty elements that are skipped",
     [] { return "<PlugInPreset>" + repeatPiece(7'900'000, "<a/>") + "</PlugInPreset>"; }, getPresetVocabulary, false},
    {"32 MB of references in one value", [] { return "<a x='" + repeatPiece(5'500'000, "&quot;") + "'/>"; }, getLetters,
     false},
    {"32 MB of attributes that are skipped",
     []
     {
         std::string eight;
         for (int i = 0; i < 8; ++i)
             eight += "<a y" + std::to_string(i) + "=''/>";
         return "<a>" + repeatPiece(2'000'000 / 8, eight) + "</a>";
     },
     getLetters, false},
    {"nesting 10 million deep", [] { return repeatPiece(10'000'000, "<a>") + repeatPiece(10'000'000, "</a>"); },
     getLetters, false},
    {"skipped nesting 10 million deep",
     [] { return "<a>" + repeatPiece(10'000'000, "<b>") + repeatPiece(10'000'000, "</b>") + "</a>"; }, getLetters,
     false},
    {"32 MB of text", [] { return "<a>" + std::string(32 * megabyte, 't') + "</a>"; }, getLetters, true},
    {"32 MB of text in an element that is skipped",
     [] { return "<a><b>" + std::string(32 * megabyte, 't') + "</b></a>"; }, getLetters, true},
    {"a value of 32 MB", [] { return "<a x='" + std::string(32 * megabyte, 'v') + "'/>"; }, getLetters, true},
    {"billion laughs",
     []
     {
         std::string text = "<!DOCTYPE a [<!ENTITY l0 'lol'>";
         for (int i = 0; i < 9; ++i)
             text +=
                 "<!ENTITY l" + std::to_string(i + 1) + " '" + repeatPiece(10, "&l" + std::to_string(i) + ";") + "'>";
         return text + "]><a>&l9;</a>";
     },
     getLetters, false},
    {"laughs side by side to 32 MB",
     [] {
         return "<!DOCTYPE a [<!ENTITY l '" + std::string(4096, 'l') + "'>]><a>" + repeatPiece(1'000'000, "&l;")
                + "</a>";
     },
     getLetters, false},
    {"1.9 million references to characters that XML holds",
     [] { return "<a x='" + repeatPiece(1'900'000, "&#x1F600;") + "'/>"; }, getLetters, true},
    {"1.9 million references to characters that it cannot hold, as earlier versions wrote them",
     [] { return "<a x='" + repeatPiece(950'000, "&#1;&#65535;") + "'/>"; }, getLetters, true},
    {"900,000 comments and instructions that hold what looks like such references",
     [] { return "<a>" + repeatPiece(900'000, "<!-- &#1; --><?p &#1;?>") + "&#1;</a>"; }, getLetters, true},
};

class XmlHostile : public testing::TestWithParam<Hostile>
{};

// Each document is a test of its own, so that each takes the sanitized builds well within a test's time.
TEST_P(XmlHostile, EachDocumentIsReadOrRefusedWithinItsTimeAndAFewTimesItsBytes)
{
    const auto& [what, make, vocabulary, reads] = GetParam();
    SCOPED_TRACE(what);
    const auto text = make();
    const auto input = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));

    // The heap that the reading thread holds, which the sanitizers' shadow memory does not swell. A value read whole
    // is held several times over at its peak: in expat's buffer, which grows by doubling, and in the tree.
    const test::AllocationCounter allocations;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(parseXml(input, vocabulary()) != nullptr, reads);
    EXPECT_LT(std::chrono::steady_clock::now() - started, test::hangLimit);
    EXPECT_LT(allocations.getPeakHeldBytes(), 6 * text.size() + 16 * megabyte) << text.size() / megabyte << " MB";
}

INSTANTIATE_TEST_SUITE_P(Rows, XmlHostile, testing::ValuesIn(hostileDocuments));
} // namespace
} // namespace ostrel
