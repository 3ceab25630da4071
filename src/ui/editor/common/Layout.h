#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the views lie in the editor, in logical pixels. The pages in resources/onboarding/ point at these places. */
namespace ostrel::Layout
{

inline const juce::Rectangle<int> editor{0, 0, 1096, 646};
inline const juce::Rectangle<int> topBar{0, 0, 1096, 32};

/** What is chosen. The equalisers and the settings take this place while they are open. */
inline const juce::Rectangle<int> stage{0, 32, 1096, 360};
inline const juce::Rectangle<int> roomPicture{0, 32, 600, 360};
inline const juce::Rectangle<int> browser{600, 32, 496, 360};

// How it sounds: three columns that stay within reach whatever the stage shows.
inline const juce::Rectangle<int> bottomBar{0, 392, 320, 230};
inline const juce::Rectangle<int> roomControls{320, 392, 476, 230};
inline const juce::Rectangle<int> meters{796, 392, 300, 230};

inline const juce::Rectangle<int> tooltipLine{0, 622, 1096, 24};
inline const juce::Rectangle<int> compensationSettings{10, 520, 470, 86};
inline const juce::Rectangle<int> privacyPopup = juce::Rectangle<int>{558, 346}.withCentre({548, 338});

// The grid inside the three columns: the tops of the rows of controls, and the rule above the last one.
inline constexpr int margin = 20;
inline constexpr int firstRow = 38;
inline constexpr int secondRow = 98;
inline constexpr int rule = 143;
inline constexpr int thirdRow = 178;

} // namespace ostrel::Layout
