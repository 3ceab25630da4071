#include "ui/widgets/focus/KeyboardFocusKeeper.h"

namespace ostrel
{

KeyboardFocusKeeper::KeyboardFocusKeeper(juce::Component& editorToWatch) : editor(editorToWatch)
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addFocusChangeListener(this);
    desktop.addGlobalMouseListener(this);
    editor.addKeyListener(this);
}

KeyboardFocusKeeper::~KeyboardFocusKeeper()
{
    editor.removeKeyListener(this);
    auto& desktop = juce::Desktop::getInstance();
    desktop.removeGlobalMouseListener(this);
    desktop.removeFocusChangeListener(this);
}

void KeyboardFocusKeeper::mouseDown(const juce::MouseEvent& event)
{
    rememberAfterClick(event);
}

void KeyboardFocusKeeper::mouseUp(const juce::MouseEvent& event)
{
    rememberAfterClick(event);
}

void KeyboardFocusKeeper::mouseDoubleClick(const juce::MouseEvent& event)
{
    rememberAfterClick(event);
}

void KeyboardFocusKeeper::rememberAfterClick(const juce::MouseEvent& event)
{
    if (isWithinEditor(event.eventComponent))
        rememberWhatHasTheFocus();
}

bool KeyboardFocusKeeper::keyPressed(const juce::KeyPress&, juce::Component*)
{
    keyPressedSince = true;
    return false;
}

void KeyboardFocusKeeper::globalFocusChanged(juce::Component* focused)
{
    // Elsewhere, or nowhere while the window has lost the focus: what is wanted stays for when the focus comes back.
    if (!isWithinEditor(focused) || focused == wanted)
        return;

    if (wasRestoredByTheWindow(*focused))
        wanted->grabKeyboardFocus();
    else
        rememberWhatHasTheFocus();
}

bool KeyboardFocusKeeper::isWithinEditor(const juce::Component* component) const
{
    return component != nullptr && (component == &editor || editor.isParentOf(component));
}

void KeyboardFocusKeeper::rememberWhatHasTheFocus()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    wanted = isWithinEditor(focused) ? focused : nullptr;
    keyPressedSince = false;
}

bool KeyboardFocusKeeper::wasRestoredByTheWindow(const juce::Component& focused) const
{
    // The window gives the focus back to what it kept at its last loss. A move that no click, no key and no restore
    // made, such as an overlay that opened by itself, is left alone.
    const auto* peer = editor.getPeer();
    return peer != nullptr && peer->getLastFocusedSubcomponent() == &focused && !keyPressedSince && wanted != nullptr
           && wanted->isShowing() && wanted->getWantsKeyboardFocus() && peer->isFocused();
}

} // namespace ostrel
