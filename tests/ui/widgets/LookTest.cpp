/*
 * Checks the helpers that give the interface its look: decoding entities in names, blurring
 * images, choosing typefaces, and drawing scrollbars and alerts. The first two are plain functions
 * tested alone, the blur against a slow direct calculation. The others run in the widget fixture
 * and ask its lookAndFeel or compare pixels of a rendered component.
 */
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/StackBlur.h"

namespace ostrel::test
{
namespace
{
TEST(DisplayNames, HaveTheirEntitiesDecodedInTableOrder)
{
    // The replacements run one after another over the whole text. "&amp;lt;" becomes "&lt;" and
    // then "<", because &lt; comes after &amp;, while "&amp;quot;" stops at "&quot;", because
    // &quot; has had its turn by then. Unknown names and capitals stay as they are.
    const std::pair<const char*, const char*> cases[]{{"Rock &amp; Roll", "Rock & Roll"},
                                                      {"&quot;A&#34; &#039;B&apos; &#60;&#062;", "\"A\" 'B' <>"},
                                                      {"&amp;lt;", "<"},
                                                      {"&amp;quot;", "&quot;"},
                                                      {"&AMP; &nbsp; &", "&AMP; &nbsp; &"}};

    for (const auto& [encoded, shown] : cases)
        EXPECT_EQ(applyDisplayNameReplacements(encoded), shown);
}

TEST(StackBlur, EqualsADirectTriangularConvolution)
{
    // The fixed seed gives the same images in each run.
    juce::Random random(1);

    for (const auto format : {juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel})
    {
        // The radius is limited to 2 to 254, so 0 blurs as 2 does and 1000 as 254. The largest one
        // reaches far beyond the 13 by 7 image and puts the handling of edges to the test.
        for (const auto& [asked, radius] : {std::pair(0, 2), std::pair(5, 5), std::pair(1000, 254)})
        {
            juce::Image original(format, 13, 7, true, juce::SoftwareImageType());
            for (int i = 0; i < 40; ++i)
                original.setPixelAt(random.nextInt(13), random.nextInt(7), juce::Colour(random.nextInt()));

            auto blurred = original.createCopy();
            stackBlur(blurred, asked);

            const juce::Image::BitmapData in(original, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData out(blurred, juce::Image::BitmapData::readOnly);
            for (const auto& [x, y] : {std::pair(0, 0), std::pair(6, 3), std::pair(12, 6)})
            {
                for (int channel = 0; channel < in.pixelStride; ++channel)
                {
                    double sum = 0.0;
                    // Weights fall linearly from the centre, for radius 2 as 1, 2, 3, 2, 1. Beyond
                    // the border the nearest edge pixel is repeated.
                    for (int dy = -radius; dy <= radius; ++dy)
                        for (int dx = -radius; dx <= radius; ++dx)
                            sum += (radius + 1.0 - std::abs(dx)) * (radius + 1.0 - std::abs(dy))
                                   * in.getPixelPointer(std::clamp(x + dx, 0, 12), std::clamp(y + dy, 0, 6))[channel];

                    // The weights of one axis add up to (radius + 1)^2, for radius 2 to 9, so both
                    // axes together give the fourth power, 81. One level of tolerance covers
                    // rounding to whole bytes.
                    EXPECT_NEAR(out.getPixelPointer(x, y)[channel], sum / std::pow(radius + 1, 4), 1.0);
                }
            }
        }
    }
}

using Look = WidgetTest;

TEST_F(Look, AnswersEveryFamilyWithAnEmbeddedTypeface)
{
    const auto typefaceFor = [this](const char* family, const char* style) {
        return lookAndFeel.getTypefaceForFont({family, style, 12.0f});
    };

    EXPECT_EQ(typefaceFor("Helvetica Now Text", "Bold Italic"), Fonts::getBoldTypeface());
    EXPECT_EQ(typefaceFor("Helvetica Now Text", "Light"), Fonts::getRegularTypeface());
    EXPECT_EQ(typefaceFor("Courier", "Bold"), Fonts::getInterTypeface());
    EXPECT_EQ(Fonts::getInterTypeface()->getName(), "Inter");

    juce::Label label;
    label.setFont(Fonts::bold());
    EXPECT_EQ(lookAndFeel.getLabelFont(label).getTypefacePtr(), Fonts::getBoldTypeface());
    // Different widths show that the two fonts really draw with different faces.
    EXPECT_GT(Fonts::bold().getStringWidthFloat("Ambience"), Fonts::regular().getStringWidthFloat("Ambience"));
}

TEST_F(Look, LightensAScrollbarThumbUnderTheMouse)
{
    juce::ScrollBar bar(true);
    bar.setRangeLimits(0.0, 2.0);
    bar.setCurrentRange(0.0, 1.0);
    bar.setSize(12, 200);
    place(bar);
    // The range 0 to 1 of 2 puts the thumb in the upper half of the 200 pixels: y = 50 is on it
    // and y = 150 on the track.
    EXPECT_EQ(render(bar).getPixelAt(6, 50), juce::Colour(0xff999999));
    EXPECT_EQ(render(bar).getPixelAt(6, 150), juce::Colours::black);

    user.hover(bar);
    EXPECT_EQ(render(bar).getPixelAt(6, 50), juce::Colour(0xffadadad));
}

TEST_F(Look, GivesAnAlertTheLookOfItsComponent)
{
    const auto createAlert = [this](juce::Component* component)
    {
        // The look and feel hands over a window that the caller has to delete. It lives only until
        // the end of each comparison, which needs no more than the address of its look.
        return std::unique_ptr<juce::AlertWindow>(lookAndFeel.createAlertWindow(
            "Title", "Text", "OK", "", "", juce::MessageBoxIconType::NoIcon, 1, component));
    };

    EXPECT_EQ(&createAlert(&window)->getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ(&createAlert(nullptr)->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
}
} // namespace
} // namespace ostrel::test
