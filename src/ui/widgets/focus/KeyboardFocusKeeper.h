#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** Keeps the keyboard focus of an editor where the user's last click or key put it, when the window system hands the
    window's focus back to whatever had it earlier.

    In a host, the editor's window is a child of the host's. A click into it first focuses the host's window, which the
    framework takes for a loss of the editor's window's focus, and then the editor's window again. On that gain the
    framework restores the component that had the focus at the loss, over whatever the click has focused since: the
    overlay that it opened, a text box, or the button itself. The keeper puts the focus back as soon as it sees such a
    restore, and a key that reaches the restored component before then goes where the click put the focus. Some hosts
    also keep the focus for their own window after such a click; the keeper takes it back, once for each click. A
    window that is left and entered again with no click in between gets its last focus back as before.

    Such a click reaches the editor while nothing has the focus, and the framework, as it brings the window to the
    front, would give the focus to the first control of the whole window. The keeper gives it back first to what had
    it, so that a click that takes no focus, on the empty space of an overlay, leaves the keyboard there, as it does
    in the program's own window. Message thread.
*/
class KeyboardFocusKeeper : private juce::FocusChangeListener,
                            private juce::MouseListener,
                            private juce::KeyListener,
                            private juce::ComponentListener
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

    /** A key for the component that the window would restore, or for the editor before the framework moves the focus
        on for an unused key, such as Tab. */
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

    /** Some time after the focus moved, once for all the moves in between. */
    void globalFocusChanged(juce::Component* focused) override;

    /** As the window that holds the editor comes to the front, before the framework focuses anything in it. */
    void componentBroughtToFront(juce::Component& component) override;

    /** As the editor goes into another window, or its window into another. */
    void componentParentHierarchyChanged(juce::Component& component) override;

    void watchWindow();

    void rememberAfterClick(const juce::MouseEvent& event);
    void rememberWhatHasTheFocus();
    void guard(juce::Component* component);
    bool isWithinEditor(const juce::Component* component) const;
    bool wasRestoredByTheWindow(const juce::Component& focused) const;
    bool wasTakenByTheHost() const;
    bool canWantedTakeTheFocus() const;

    juce::Component& editor;

    /** The component at the top of the editor's window, when that is not the editor itself. */
    juce::Component::SafePointer<juce::Component> window;

    /** What the focus should be on: what had it after the last click, or the last move that the keeper let stand. */
    juce::Component::SafePointer<juce::Component> wanted;

    /** What the window would give the focus back to, which hears keys first through the keeper while it differs from
        `wanted`. */
    juce::Component::SafePointer<juce::Component> guarded;

    /** A key reached the editor since `wanted` was set, and may have moved the focus on purpose. */
    bool keyPressedSince = false;

    /** The focus has been taken back from the host since the last click. */
    bool tookBackSinceClick = false;
};

} // namespace ostrel
