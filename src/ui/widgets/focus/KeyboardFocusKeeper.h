#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** Keeps the keyboard focus of an editor where the user's last click or key put it, when the window system hands the
    window's focus back to whatever had it earlier.

    In a host, the editor's window is a child of the host's. A click into it first focuses the host's window, which the
    framework takes for a loss of the editor's window's focus, and then the editor's window again. On that gain the
    framework restores the component that had the focus at the loss, over whatever the click has focused since: the
    overlay that it opened, a text box, or the button itself. The keeper sees such a restore and puts the focus back. A
    window that is left and entered again by the keyboard gets its last focus back as before. Message thread.
*/
class KeyboardFocusKeeper : private juce::FocusChangeListener, private juce::MouseListener, private juce::KeyListener
{
public:
    /** Watches the focus within this component, which outlives the keeper. */
    explicit KeyboardFocusKeeper(juce::Component& editorToWatch);
    ~KeyboardFocusKeeper() override;

    KeyboardFocusKeeper(const KeyboardFocusKeeper&) = delete;
    KeyboardFocusKeeper& operator=(const KeyboardFocusKeeper&) = delete;

private:
    /** After each click, as it has been handled, even when the click opened or closed something. */
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    /** Before the framework moves the focus on for an unused key, such as Tab. */
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

    /** Some time after the focus moved, once for all the moves in between. */
    void globalFocusChanged(juce::Component* focused) override;

    void rememberAfterClick(const juce::MouseEvent& event);
    bool isWithinEditor(const juce::Component* component) const;
    void rememberWhatHasTheFocus();
    bool wasRestoredByTheWindow(const juce::Component& focused) const;

    juce::Component& editor;

    /** What the focus should be on: what had it after the last click, or the last move that the keeper let stand. */
    juce::Component::SafePointer<juce::Component> wanted;

    /** A key reached the editor since `wanted` was set, and may have moved the focus on purpose. */
    bool keyPressedSince = false;
};

} // namespace ostrel
