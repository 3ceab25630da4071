#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** Any thread. Decodes the HTML entities that the backend leaves in names, for tiles, menu items and headers. */
juce::String applyDisplayNameReplacements(juce::String text);

/** The help texts that the widgets share. */
enum class HelpText
{
    editBands = 0,
    switchBand = 1,
    resetBands = 2
};

/** Gives a control one of the shared help texts as its tooltip. */
void getHelpTextForControl(juce::SettableTooltipClient& control, HelpText kind);

/** Makes `label` a line or paragraph of text without margins that lets the mouse through. What does not fit ends in an
    ellipsis; letters are never squeezed. */
void styleLabel(juce::Label& label, const juce::Font& font, juce::Colour colour,
                juce::Justification justification = juce::Justification::centredLeft);

} // namespace ostrel
