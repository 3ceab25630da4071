#include "images/SystemFonts.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** What tells one face from another in a line of text: the metrics, and each glyph's outline and place. */
juce::String describe(juce::Typeface& typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::CharPointer_UTF8("Room Ag1 \xc3\xa9\xc3\x9f WAVE"), glyphs, offsets);

    auto described = juce::String(typeface.getAscent()) + " " + juce::String(typeface.getDescent());
    for (int i = 0; i < glyphs.size(); ++i)
    {
        juce::Path outline;
        typeface.getOutlineForGlyph(glyphs[i], outline);
        described << " | " << offsets[i] << ": " << outline.toString();
    }
    return described;
}

TEST(SystemFonts, FindTheFaceThatTheFrameworkFindsForEveryFamilyAndStyle)
{
    const SystemFonts fonts;
    ASSERT_FALSE(fonts.getFolders().isEmpty());

    auto families = juce::Font::findAllTypefaceNames();
    ASSERT_FALSE(families.isEmpty()) << "This system has no scalable fonts to compare";
    families.addArray({juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultSerifFontName(),
                       juce::Font::getDefaultMonospacedFontName(), "No Such Family", families[0].toLowerCase()});

    int compared = 0;
    for (const auto& family : families)
    {
        auto styles = juce::Font::findAllTypefaceStyles(family);
        styles.addArray({"", "Regular", "Bold", "italic", "Bold Italic", "No Such Style"});
        for (const auto& style : styles)
        {
            const juce::Font font(family, style, 14.0f);
            const auto found = fonts.findTypeface(font);
            ASSERT_NE(found, nullptr) << family << " " << style;
            EXPECT_EQ(describe(*found), describe(*juce::Font::getDefaultTypefaceForFont(font)))
                << family << " " << style;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}
} // namespace
} // namespace ostrel::test
