#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace ostrel
{
// The browsers' choices. The state keeps the chosen entry's position, counted from 1.
inline const juce::StringArray SpaceFilterChoices{"All spaces", "Favourites",  "Studios",
                                                  "Consumer",   "Live venues", "Other"};
inline const juce::StringArray SpaceSortChoices{"Default", "Name", "Type"};
inline const juce::StringArray HeadphoneFilterChoices{"All", "Favourites", "Over-ear", "In-ear"};
inline const juce::StringArray HeadphoneSortChoices{"Default", "Name", "Type"};

/** No category, then the names of the category flags 1, 2, 4 and 8. */
inline const juce::StringArray SpaceCategoryNames{"None", "Studios", "Consumer", "Live venues", "Other"};

/** The pages of the settings view, in order. */
inline const juce::StringArray SettingsTabNames{"Audio", "User account", "Version", "Options", "Resources"};

/** The three ways in which a text from the backend may spell a character. */
struct HtmlEntity
{
    const char* paddedDecimal;
    const char* decimal;
    const char* named;
    const char* character;
};

/** Decoded in this order, so that "&amp;lt;" ends as "<". */
inline constexpr std::array<HtmlEntity, 5> HtmlEntityTable{{
    {"&#034;", "&#34;", "&quot;", "\""},
    {"&#039;", "&#39;", "&apos;", "'"},
    {"&#038;", "&#38;", "&amp;", "&"},
    {"&#060;", "&#60;", "&lt;", "<"},
    {"&#062;", "&#62;", "&gt;", ">"},
}};
} // namespace ostrel
