#pragma once

#include <juce_graphics/juce_graphics.h>

/** The embedded typefaces, loaded once for all editors. Message thread.

    The framework asks only the process-wide look-and-feel for typefaces, and a plug-in must leave that one alone, so
    every font made here carries its typeface with it. Use `bold`, not `juce::Font::boldened`, which would drop it.
*/
namespace ostrel::Fonts
{

/** The family name that the look-and-feels answer with the regular and the bold typeface. */
inline constexpr const char* interfaceFamily = "Helvetica Now Text";

juce::Typeface::Ptr getRegularTypeface();
juce::Typeface::Ptr getBoldTypeface();
juce::Typeface::Ptr getInterTypeface();

/** Interface text. `size` is the nominal size in pixels that the layouts are made for; 12 is body text. */
juce::Font regular(float size = 12.0f);
juce::Font bold(float size = 12.0f);

/** Inter with a line `height` pixels high. */
juce::Font inter(float height);

} // namespace ostrel::Fonts
