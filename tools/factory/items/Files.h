#pragma once

#include "tools/factory/pictures/Scene.h"

#include <juce_core/juce_core.h>

#include <map>

namespace ostrel::tools
{

/** The contents of a folder, by path within it. */
using Files = std::map<juce::String, juce::MemoryBlock>;

/** A picture's name without its ending, and its size on the screen. */
struct PictureFormat
{
    juce::String name;
    int width, height;
};

/** A JSON object with these members, in this order. */
juce::var makeObject(std::initializer_list<juce::NamedValueSet::NamedValue> members);

juce::MemoryBlock toBytes(const juce::String& text);
juce::MemoryBlock toJsonBytes(const juce::var& value);

/** Adds "Name.jpg" and "Name2x.jpg". A detail below 1 makes both smaller, and much quicker to draw. */
void addPicture(Files& files, const PictureFormat& format, const Scene& scene, double detail);

/** Creates what folders it needs. Throws std::runtime_error when a file cannot be written. */
void writeFiles(const juce::File& folder, const Files& files);

} // namespace ostrel::tools
