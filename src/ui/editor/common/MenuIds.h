#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** Gives content ids the positive 32-bit numbers that menu items need. An id keeps its number for good, so a choice
    from a menu that opened before the library changed still means what the user read. */
class MenuIds
{
public:
    int toItem(juce::int64 contentId)
    {
        contentIds.addIfNotAlreadyThere(contentId);
        return contentIds.indexOf(contentId) + 1;
    }

    /** 0 for a number that was never given out. */
    juce::int64 toContent(int item) const { return contentIds[item - 1]; }

private:
    juce::Array<juce::int64> contentIds;
};

} // namespace ostrel
