#pragma once

#include "tests/ui/driver/Screen.h"

namespace ostrel::test
{
/** Works a window with mouse and keyboard. The events enter where the window system's do, so whatever lies on top gets
    them, focus moves, and listeners have run by the time each call returns. Needs a `Screen`. */
class User
{
public:
    /** Puts the component on the screen as a window that has the focus. */
    explicit User(juce::Component& windowToOpen);

    /** Moves the mouse to the middle of a component, or to a point of it. */
    void hover(juce::Component& target);
    void hover(juce::Component& target, juce::Point<int> position);

    void click(juce::Component& target);
    void click(juce::Component& target, juce::Point<int> position);
    void doubleClick(juce::Component& target);
    void drag(juce::Component& target, juce::Point<int> distance);

    /** Clicks the visible button of that spoken name. */
    void click(const juce::String& buttonName);

    /** The steps of a drag, from wherever the mouse is. */
    void press();
    void moveBy(juce::Point<int> distance);
    void release();

    /** Up is positive. A notch of a wheel is not smooth; a touchpad is. */
    void scroll(juce::Component& target, float deltaY, bool isSmooth = false);

    /** These modifier keys stay down, for the mouse, until the next call. */
    void hold(juce::ModifierKeys keys) { heldKeys = keys; }

    void pressKey(int keyCode, juce::ModifierKeys modifiers = {});
    void type(const juce::String& text);

    /** Clicks a field and replaces its text. */
    void typeInto(juce::TextEditor& field, const juce::String& text);

    /** The innermost open menu, or null. */
    static juce::Component* getOpenMenu();

    /** Its items without separators; a ticked one as "[text]", a disabled one as "(text)". */
    static juce::StringArray getMenuItems();

    /** Triggers an item of the innermost open menu, or opens its sub-menu. Throws if it cannot. */
    static void chooseMenuItem(const juce::String& text);

    /** Opens a box's menu and follows the items of `path`. */
    void choose(juce::ComboBox& box, const juce::StringArray& path);

private:
    /** A press and its release, as a quick click makes them. */
    void tap();
    /** With `deliver`, returns once the listeners have run. */
    void sendMouseEvent(bool deliver = true);
    juce::ComponentPeer& getPeer() const;

    juce::Component::SafePointer<juce::Component> window;
    juce::Point<int> mouse; ///< On the screen.
    juce::ModifierKeys heldKeys;
    bool isButtonDown = false;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace ostrel::test
