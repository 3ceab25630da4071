/*
 * Derives a picture's key and scale from its path alone, without opening the file. getPictureKey
 * first makes the name safe, which turns the dot of the extension into the "_" that
 * parseScaleFromName looks for, then splits off the scale and puts the folder names in front.
 */
#include "images/ImageKeys.h"

#include <algorithm>
#include <array>

namespace ostrel
{

namespace
{

struct ScaleTag
{
    const char* text;
    float scale;
};

/** In the order in which a name is tested. */
constexpr std::array<ScaleTag, 7> scaleTags{
    {{"1x", 1.0f}, {"1.5x", 1.5f}, {"2x", 2.0f}, {"2.5x", 2.5f}, {"3x", 3.0f}, {"3.5x", 3.5f}, {"4x", 4.0f}}};

constexpr std::array pictureSuffixes{"_png", "_svg", "_jpg", "_jpeg"};

} // namespace

juce::String makeImageKey(const juce::String& name)
{
    auto key = name.removeCharacters("@");
    makeFileSafeName(key);
    return key;
}

void makeFileSafeName(juce::String& name)
{
    name = name.replaceCharacters(". ", "__");
}

juce::String prefixWithFolderNames(const juce::File& file, const juce::String& name, int levels)
{
    auto result = name;

    for (auto folder = file.getParentDirectory(); levels > 0; folder = folder.getParentDirectory(), --levels)
        result = folder.getFileName().removeCharacters("_") + result;

    return result;
}

bool parseScaleFromName(const juce::String& name, juce::String& baseName, float& scale)
{
    const auto suffix = name.fromLastOccurrenceOf("_", true, false);

    if (std::ranges::find(pictureSuffixes, suffix) == pictureSuffixes.end())
        return false;

    // Box_png has an "x" here too, so it goes on to the tags, matches none and yields false, with
    // both outputs untouched.
    if (!name.contains("x" + suffix))
    {
        baseName = name;
        scale = 1.0f;
        return true;
    }

    for (const auto& tag : scaleTags)
    {
        // At least one character must stand before the tag: Knob2x_png matches at 4, while 2x_png
        // matches at 0 and is refused.
        if (const auto position = name.lastIndexOf(tag.text + suffix); position >= 1)
        {
            baseName = name.substring(0, position) + suffix;
            scale = tag.scale;
            return true;
        }
    }

    return false;
}

juce::String scaleSuffix(float scale)
{
    const auto isNear = [scale](float step) { return std::abs(scale - step) < 0.01f; };

    if (isNear(0.5f))
        return "0.5x";

    const auto tag = std::ranges::find_if(scaleTags, isNear, &ScaleTag::scale);
    // 1x stands in the table for parsing, yet gives no tag here.
    return tag == scaleTags.end() || isNear(1.0f) ? "" : tag->text;
}

PictureKey getPictureKey(const juce::File& file, int levels)
{
    // A name that does not parse, such as Box.png, is a picture all the same: it keeps its name and the scale 1.
    PictureKey picture{makeImageKey(file.getFileName())};

    // A drawing keeps any tag in its key: Icon2x.svg becomes Icon2x_svg at 1.0.
    if (!file.hasFileExtension("svg"))
        parseScaleFromName(juce::String(picture.key), picture.key, picture.scale);

    // Done after the split, so that a folder cannot pass for a missing base name: 2x.png in Space
    // becomes Space2x_png at 1.0.
    picture.key = prefixWithFolderNames(file, picture.key, levels);
    return picture;
}

bool isDrawingKey(const juce::String& key)
{
    return key.endsWith("_svg");
}

} // namespace ostrel
