#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** A news item. */
struct NewsDescription
{
    juce::int64 ID = 0;
    juce::String Title;
    juce::String Text;
    juce::String Subtitle;
    juce::String ImgName; ///< A link from the backend, a file name on disk, a picture key in the library.
    juce::String Link;
    juce::String LinkText;
    bool WasRead = true; ///< A file without the key reads as false.

    static NewsDescription fromVar(const juce::var& value);
    juce::var toVar() const;
};

} // namespace ostrel
