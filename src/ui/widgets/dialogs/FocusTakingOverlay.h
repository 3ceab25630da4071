#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** A component that opens over others and holds the keyboard focus while it is open, so that its keys, Escape above
    all, reach it whatever was clicked to open it.

    As it opens it takes the focus, but only while its window has the focus, so that an overlay that opens by itself
    takes none from another window; a click inside it gives the keyboard to it too. As it closes, if the focus was still
    in it, the focus goes back to the component that had it before, when that is still on the screen. Message thread.
*/
template <typename Base>
class FocusTakingOverlay : public Base
{
public:
    FocusTakingOverlay() { this->setWantsKeyboardFocus(true); }

    void setVisible(bool shouldBeVisible) override
    {
        if (shouldBeVisible == this->isVisible())
            return;

        if (shouldBeVisible)
        {
            origin = juce::Component::getCurrentlyFocusedComponent();
            Base::setVisible(true);
            takeFocus();
        }
        else
        {
            // Before the framework hides it, which would hand the focus to the first control of the parent.
            giveFocusBack();
            Base::setVisible(false);
        }
    }

protected:
    /** For a click on a part of it that takes no focus by itself: the overlay takes the keyboard, unless something in
        it has it already, so that Escape reaches it after any click inside it. */
    void holdKeyboard()
    {
        if (!this->hasKeyboardFocus(true))
            takeFocus();
    }

private:
    void takeFocus()
    {
        const auto* peer = this->getPeer();
        if (this->isShowing() && peer != nullptr && peer->isFocused())
            this->grabKeyboardFocus();
    }

    void giveFocusBack()
    {
        if (this->hasKeyboardFocus(true) && origin != nullptr && origin->isShowing() && !this->isParentOf(origin))
            origin->grabKeyboardFocus();

        origin = nullptr;
    }

    juce::Component::SafePointer<juce::Component> origin;
};

} // namespace ostrel
