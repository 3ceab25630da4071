#include "ui/widgets/focus/KeyboardFocusKeeper.h"

#include "platform/KeyboardFocus.h"

namespace ostrel
{
namespace
{
void addListener(juce::Component& component, juce::KeyListener* listener)
{
    component.addKeyListener(listener);
}

void removeListener(juce::Component& component, juce::KeyListener* listener)
{
    component.removeKeyListener(listener);
}

void addListener(juce::Component& component, juce::ComponentListener* listener)
{
    component.addComponentListener(listener);
}

void removeListener(juce::Component& component, juce::ComponentListener* listener)
{
    component.removeComponentListener(listener);
}

/** Moves a listener from the component that `heard` points at to `next`; either may be null. */
template <typename Listener>
void moveListener(juce::Component::SafePointer<juce::Component>& heard, juce::Component* next, Listener* listener)
{
    if (next == heard)
        return;

    if (heard != nullptr)
        removeListener(*heard, listener);

    heard = next;

    if (heard != nullptr)
        addListener(*heard, listener);
}
} // namespace

KeyboardFocusKeeper::KeyboardFocusKeeper(juce::Component& editorToWatch) : editor(editorToWatch)
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addFocusChangeListener(this);
    desktop.addGlobalMouseListener(this);
    editor.addKeyListener(this);
    editor.addComponentListener(this);
    watchWindow();
}

KeyboardFocusKeeper::~KeyboardFocusKeeper()
{
    guard(nullptr);
    moveListener(window, nullptr, static_cast<juce::ComponentListener*>(this));
    editor.removeComponentListener(this);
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

bool KeyboardFocusKeeper::keyPressed(const juce::KeyPress& key, juce::Component* origin)
{
    // The window has restored the focus, and its next event, this key, came before the keeper could put the focus
    // back: the key goes where the focus belongs.
    auto* peer = editor.getPeer();
    if (origin == guarded && origin == juce::Component::getCurrentlyFocusedComponent() && peer != nullptr
        && wasRestoredByTheWindow(*origin))
    {
        wanted->grabKeyboardFocus();
        peer->handleKeyPress(key);
        return true;
    }

    if (origin == &editor)
        keyPressedSince = true;

    return false;
}

void KeyboardFocusKeeper::globalFocusChanged(juce::Component* focused)
{
    if (focused == nullptr && wasTakenByTheHost())
    {
        tookBackSinceClick = true;
        wanted->grabKeyboardFocus();
        return;
    }

    // Elsewhere, or nowhere while the window has lost the focus: what is wanted stays for when the focus comes back.
    if (!isWithinEditor(focused) || focused == wanted)
        return;

    // What the window restored does not become what is wanted, even while the window has lost the focus again.
    if (!wasRestoredByTheWindow(*focused))
        rememberWhatHasTheFocus();
    else if (const auto* peer = editor.getPeer(); peer != nullptr && peer->isFocused())
        wanted->grabKeyboardFocus();
}

void KeyboardFocusKeeper::componentBroughtToFront(juce::Component& component)
{
    // Only a click into a window that has just lost the focus, as each click into a host's window has, brings it to the
    // front with nothing focused. Before the framework gives the focus to the window's first control, what had the
    // focus at the loss gets it back, and the click goes on as if the window had never lost it.
    if (&component != editor.getTopLevelComponent() || juce::Component::getCurrentlyFocusedComponent() != nullptr
        || !juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    const auto* peer = component.getPeer();
    auto* focusedAtTheLoss = peer != nullptr ? peer->getLastFocusedSubcomponent() : nullptr;
    if (isWithinEditor(focusedAtTheLoss) && focusedAtTheLoss->getWantsKeyboardFocus())
        focusedAtTheLoss->grabKeyboardFocus();
}

void KeyboardFocusKeeper::componentParentHierarchyChanged(juce::Component&)
{
    watchWindow();
}

void KeyboardFocusKeeper::watchWindow()
{
    // The editor hears of its own coming to the front through the listener that it has already.
    auto* top = editor.getTopLevelComponent();
    moveListener(window, top != &editor ? top : nullptr, static_cast<juce::ComponentListener*>(this));
}

void KeyboardFocusKeeper::rememberAfterClick(const juce::MouseEvent& event)
{
    if (isWithinEditor(event.eventComponent))
        rememberWhatHasTheFocus();
}

void KeyboardFocusKeeper::rememberWhatHasTheFocus()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    wanted = isWithinEditor(focused) ? focused : nullptr;
    keyPressedSince = false;
    tookBackSinceClick = false;

    const auto* peer = editor.getPeer();
    auto* restorable = peer != nullptr ? peer->getLastFocusedSubcomponent() : nullptr;
    guard(isWithinEditor(restorable) && restorable != wanted ? restorable : nullptr);
}

void KeyboardFocusKeeper::guard(juce::Component* component)
{
    // The editor itself hears every key that its components leave, through the keeper already.
    moveListener(guarded, component != &editor ? component : nullptr, static_cast<juce::KeyListener*>(this));
}

bool KeyboardFocusKeeper::isWithinEditor(const juce::Component* component) const
{
    return component != nullptr && (component == &editor || editor.isParentOf(component));
}

bool KeyboardFocusKeeper::wasRestoredByTheWindow(const juce::Component& focused) const
{
    // The window gives the focus back to what it kept at its last loss. A move that no click, no key and no restore
    // made, such as an overlay that opened by itself, is left alone.
    const auto* peer = editor.getPeer();
    return peer != nullptr && peer->getLastFocusedSubcomponent() == &focused && !keyPressedSince && wanted != &focused
           && canWantedTakeTheFocus();
}

bool KeyboardFocusKeeper::wasTakenByTheHost() const
{
    // A host may keep the focus for its own window around the editor's after a click into the editor, and then keys
    // never reach the editor. It is taken back once for each click, unless the user has clicked the host's own
    // controls since.
    const auto* peer = editor.getPeer();
    return peer != nullptr && !tookBackSinceClick && !keyPressedSince && canWantedTakeTheFocus()
           && platform::isFocusHeldAroundWindow(peer->getNativeHandle());
}

bool KeyboardFocusKeeper::canWantedTakeTheFocus() const
{
    return wanted != nullptr && wanted->isShowing() && wanted->getWantsKeyboardFocus();
}

} // namespace ostrel
