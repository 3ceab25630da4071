#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours and the corner of the user interface. The artwork in resources/ uses the same values. */
namespace ostrel::Palette
{

/** Marks what is active or selected, and nothing else. */
inline const juce::Colour accent{0xff96be0d};
inline const juce::Colour warning{0xffe5484d};

inline const juce::Colour text{0xffd9d9d9};
inline const juce::Colour secondaryText{0xffacacac};
inline const juce::Colour greyedText{0xff8c8c8c};

/** Surfaces, from the furthest to the nearest. */
inline const juce::Colour background{0xff141414};
inline const juce::Colour panel{0xff1c1c1c};
inline const juce::Colour raised{0xff262626};
inline const juce::Colour highlight{0xff383838};

/** Lines: between areas, and around whatever floats above them. */
inline const juce::Colour divider{0xff333333};
inline const juce::Colour outline{0xff5c5c5c};

inline constexpr float cornerSize = 4.0f;

} // namespace ostrel::Palette
