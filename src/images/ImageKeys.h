#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The form in which a file name serves as a key: without "@", and with "_" for every "." and " ". */
juce::String makeImageKey(const juce::String& name);

/** Replaces every "." and " " by "_". */
void makeFileSafeName(juce::String& name);

/** `name` behind the names of the `levels` innermost folders that hold `file`, outermost first, without their "_". */
juce::String prefixWithFolderNames(const juce::File& file, const juce::String& name, int levels);

/** Splits a key such as "Knob2x_png" into "Knob_png" and 2.0; a key without a scale tag has the scale 1.0.
    False if the key ends in no picture suffix, or has an "x" before it that belongs to no tag. */
bool parseScaleFromName(const juce::String& name, juce::String& baseName, float& scale);

/** The tag of a scale, such as "2x"; empty for 1.0 and for a scale that is no half step from 0.5 to 4. */
juce::String scaleSuffix(float scale);

/** Where the image store keeps a picture file. */
struct PictureKey
{
    juce::String key;
    float scale = 1.0f;
};

/** The one rule from a file to its key, so that records and the store agree: Space_42/Preview2x.png is
    "Space42Preview_png" at 2.0. `levels` is 1 for a file directly in the loaded folder and 2 for any below. */
PictureKey getPictureKey(const juce::File& file, int levels = 1);

/** Whether `key` is that of a drawing, as getPictureKey makes it of an SVG file. */
bool isDrawingKey(const juce::String& key);

} // namespace ostrel
