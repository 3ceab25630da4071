#pragma once

#include "tests/support/Process.h"
#include "tests/support/VirtualDisplay.h"

#include <juce_graphics/juce_graphics.h>

namespace ostrel::test
{
/** A virtual display with a window manager, worked from outside as a person works it: through the X server's own
    pointer and keyboard. Make it before anything opens a window. Message thread of the test.
*/
class Desktop
{
public:
    Desktop();

    /** Waits until a visible window has exactly this title, and gives its number. */
    juce::String awaitWindow(const juce::String& title) const;

    /** Whether a visible window has exactly this title. */
    bool hasWindow(const juce::String& title) const;

    /** The top left corner of a window's content on the screen, below any frame that the window manager drew. */
    juce::Point<int> getOrigin(const juce::String& window) const;

    /** Raises the window and gives it the focus, as a click on its frame would, and waits until it has them. */
    void activate(const juce::String& window) const;

    void moveTo(juce::Point<int> onScreen) const;
    void click(juce::Point<int> onScreen) const;
    void doubleClick(juce::Point<int> onScreen) const;

    /** Presses the left button, moves in a few steps, and lets go. */
    void drag(juce::Point<int> from, juce::Point<int> distance) const;

    /** Moves the pointer into a corner, where it points at no window. */
    void moveAway() const;

    /** Keys by their X names, such as "Up" or "alt+F4", to whatever has the focus. */
    void pressKeys(const juce::StringArray& keys) const;
    void type(const juce::String& text) const;

    /** The whole screen now, also left in the build folder's `screenshots` as `name.png`. */
    juce::Image takeScreenshot(const juce::String& name) const;

    /** Counts the pixels of two pictures of one size that differ to the eye. A part that was painted over again may
        differ in the last bits. */
    static int countDifferentPixels(const juce::Image& some, const juce::Image& others);

private:
    void run(const juce::StringArray& arguments) const;

    /** The number of a visible window that has exactly this title, or nothing. */
    juce::String findWindow(const juce::String& title) const;

    /** The words of xdotool that move the pointer there, and wait until it is. */
    juce::StringArray getMove(juce::Point<int> onScreen) const;

    VirtualDisplay display;
    Process windowManager{{"openbox", "--sm-disable"}};
};
} // namespace ostrel::test
