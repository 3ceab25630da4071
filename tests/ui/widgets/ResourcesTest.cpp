/*
 * Checks the resources built into the binary in two stages. The plain tests go through the
 * resource table itself: lookup by name, the count and size of each kind, and the match between
 * bitmaps and their scale-2 versions. The Artwork tests then load the same names through an image
 * container, draw them in the fixture's window and compare pixel addresses between two containers.
 */
#include "images/EmbeddedResources.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/look/SpriteStrip.h"

namespace ostrel::test
{
namespace
{
using Size = std::pair<int, int>;

Size getPixelSize(const juce::String& name)
{
    // The lookup sets the size. An unknown name gives null data, which decodes to an invalid image
    // and so to {0, 0}.
    int size = 0;
    const auto* data = getNamedResource(name.toRawUTF8(), size);
    const auto image = juce::ImageFileFormat::loadFrom(data, static_cast<size_t>(size));
    return {image.getWidth(), image.getHeight()};
}

TEST(Resources, AreFoundByTheirExactNameOnly)
{
    for (const auto& resource : getEmbeddedResources())
    {
        int size = 0;
        EXPECT_EQ(getNamedResource(std::string(resource.name).c_str(), size), resource.data) << resource.name;
        EXPECT_GT(size, 0) << resource.name;
    }

    // "MPck_svg" has the same multiply-by-31 hash as "Lock_svg".
    for (const char* name : {"InterRegular.ttf", "lock_svg", "MPck_svg", "", static_cast<const char*>(nullptr)})
    {
        // Starts at -1 so that the zero below proves a failed lookup writes the size.
        int size = -1;
        EXPECT_EQ(getNamedResource(name, size), nullptr);
        EXPECT_EQ(size, 0);
    }
}

TEST(Resources, HoldEveryKindInFull)
{
    std::map<std::string, int> kinds;
    for (const auto& resource : getEmbeddedResources())
    {
        const auto kind = juce::String(resource.name).getLastCharacters(3).toStdString();
        ++kinds[kind];

        if (kind == "bin")
        {
            EXPECT_EQ(resource.size, 74560);
            EXPECT_EQ(std::string_view(resource.data, 3), "DEC");
        }
    }

    // Comparing whole maps also fails on a kind that is not listed here.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"ttf", 3}, {"png", 108}, {"jpg", 2}, {"svg", 27}, {"bin", 2}}));
}

TEST(Resources, BitmapsAtScale2AreTwiceTheSize)
{
    // Exceptions to the doubling rule, with the exact size that their scale-2 bitmap must have.
    const std::map<juce::String, Size> cropped{
        {"button_small2x_png", {122, 336}}, {"Peak_bckg2x_png", {20, 17}}, {"VERIDOME_gain_wheel2x_png", {306, 306}}};

    for (const auto& resource : getEmbeddedResources())
    {
        const juce::String name = resource.name;
        if (!name.contains("2x_"))
            continue;

        // "button_small2x_png" is checked against "button_small_png". Without such a partner the
        // width is 0 and the next line fails.
        const auto [width, height] = getPixelSize(name.replace("2x_", "_"));
        EXPECT_GT(width, 0) << name;
        EXPECT_EQ(getPixelSize(name), cropped.contains(name) ? cropped.at(name) : Size(2 * width, 2 * height)) << name;
    }
}

using Artwork = WidgetTest;

TEST_F(Artwork, EveryPictureDrawsSomething)
{
    juce::OwnedArray<OXComponentWithBackgroundImg> drawings;
    juce::Point<int> next(10, 10);

    for (const auto& resource : getEmbeddedResources())
    {
        const juce::String name = resource.name;
        if (name.contains("2x_") || name.endsWith("_ttf") || name.endsWith("_bin"))
            continue;

        auto picture = std::make_unique<OXComponentWithBackgroundImg>(images.getImage(name));
        EXPECT_FALSE(isBlank(render(*picture))) << name;

        if (name.endsWith("_svg"))
        {
            // Starts a new row, 200 pixels lower, when the drawing would cross the window's right
            // edge.
            if (next.x + picture->getWidth() > window.getWidth())
                next = {10, next.y + 200};

            place(*picture, next.x, next.y);
            next.x += picture->getWidth() + 10;
            // Keeps the drawing alive until the window is inspected; a component leaves its parent
            // when it is destroyed.
            drawings.add(std::move(picture));
        }
    }

    inspect("drawings");
}

TEST_F(Artwork, IsDecodedOnceForAllEditors)
{
    MRImagesContainer second;
    second.registerEmbeddedSvgs();

    auto scale = 2.0f;
    const auto first = images.getImage("Frame_5_png")->getBitmaps()->getBestImageForScale(scale);
    EXPECT_EQ(first.getWidth(), 640);
    // Equal addresses, not just equal pixels, show that both containers share one decoded bitmap.
    EXPECT_EQ(second.getImage("Frame_5_png")->getBitmaps()->getBestImageForScale(scale).getPixelData(),
              first.getPixelData());
}
} // namespace
} // namespace ostrel::test
