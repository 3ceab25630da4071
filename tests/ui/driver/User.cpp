/*
 * Plays a person at one window by handing mouse and key events straight to its peer, with an event
 * clock of its own that is moved on instead of waiting. The gestures are built from `hover`,
 * `press`, `moveBy`, `release` and `tap`, which go through `sendMouseEvent`; pointer position,
 * button and clock carry over from one to the next. Menu items are read and chosen through their
 * accessibility handlers, not by mouse.
 */
#include "tests/ui/driver/User.h"

namespace ostrel::test
{
namespace
{
using Source = juce::MouseInputSource;
using Action = juce::AccessibilityActionType;

/** Keeps one gesture from being counted with the last as a double click. */
constexpr int pauseBetweenGesturesMs = 1000;

/** The framework's menu items are private classes, known from outside only as a screen reader knows them. */
std::vector<juce::AccessibilityHandler*> listMenuItems()
{
    std::vector<juce::AccessibilityHandler*> items;
    if (auto* menu = User::getOpenMenu())
        for (auto* child : menu->getChildren())
            if (auto* item = child->getAccessibilityHandler(); item != nullptr && item->getTitle().isNotEmpty())
                items.push_back(item);

    return items;
}

bool canChoose(const juce::AccessibilityHandler& item)
{
    return item.getActions().contains(Action::press) || item.getActions().contains(Action::showMenu);
}
} // namespace

User::User(juce::Component& windowToOpen) : window(&windowToOpen)
{
    window->setTopLeftPosition(20, 20);
    window->setVisible(true);
    window->addToDesktop(0);

    // The focus is asked for again on each poll, since one request may come before the window can
    // take it.
    const auto takeFocus = [this]
    {
        getPeer().grabFocus();
        return getPeer().isFocused();
    };
    if (!pumpUntil(takeFocus))
        throw std::runtime_error("The window did not get the focus");

    deliverMessages();
}

juce::ComponentPeer& User::getPeer() const
{
    if (window == nullptr)
        throw std::runtime_error("The window is gone");

    return *window->getPeer();
}

void User::sendMouseEvent(bool deliver)
{
    const auto modifiers = heldKeys.withFlags(isButtonDown ? juce::ModifierKeys::leftButtonModifier : 0);
    // Code that asks the framework for the modifiers or the mouse position, instead of reading the
    // event, gets the same answer from these two.
    juce::ModifierKeys::currentModifiers = modifiers;
    juce::Desktop::setMousePosition(mouse);

    auto& peer = getPeer();
    peer.handleMouseEvent(Source::InputSourceType::mouse, peer.globalToLocal(mouse.toFloat()), modifiers,
                          Source::defaultPressure, Source::defaultOrientation, ++eventTime);
    if (deliver)
        deliverMessages();
}

void User::hover(juce::Component& target)
{
    hover(target, target.getLocalBounds().getCentre());
}

void User::hover(juce::Component& target, juce::Point<int> position)
{
    mouse = target.localPointToGlobal(position);
    // A jump of the event clock, with no real wait: if the last event was at 5000, the hover goes
    // out at 6001.
    eventTime += pauseBetweenGesturesMs;
    sendMouseEvent();
}

void User::press()
{
    isButtonDown = true;
    sendMouseEvent();
}

void User::moveBy(juce::Point<int> distance)
{
    mouse += distance;
    sendMouseEvent();
}

void User::release()
{
    isButtonDown = false;
    sendMouseEvent();
}

void User::click(juce::Component& target)
{
    click(target, target.getLocalBounds().getCentre());
}

void User::click(juce::Component& target, juce::Point<int> position)
{
    hover(target, position);
    tap();
}

void User::tap()
{
    // The release goes in before what the press sets off runs, as a quick click's reaches a busy program. Else how
    // long that work took would decide the gesture: the framework's menus take a release that comes a quarter of a
    // second after they open as the end of a press held on the item under the mouse, and choose it.
    isButtonDown = true;
    sendMouseEvent(false);
    release();
}

void User::click(const juce::String& buttonName)
{
    click(get<juce::Button>(getPeer().getComponent(), buttonName));
}

void User::doubleClick(juce::Component& target)
{
    click(target);
    // No hover here, so the clock goes on by single milliseconds: with the press of `click` at
    // 2002 and its release at 2003, the second pair follows at 2004 and 2005.
    tap();
}

void User::drag(juce::Component& target, juce::Point<int> distance)
{
    hover(target);
    press();
    // Whole-number halves: a distance of 5 goes as 2 and then 3, so that the sum is exact.
    moveBy(distance / 2);
    moveBy(distance - distance / 2);
    release();
}

void User::scroll(juce::Component& target, float deltaY, bool isSmooth)
{
    hover(target);

    auto& peer = getPeer();
    peer.handleMouseWheel(Source::InputSourceType::mouse, peer.globalToLocal(mouse.toFloat()), ++eventTime,
                          {.deltaX = 0.0f, .deltaY = deltaY, .isReversed = false, .isSmooth = isSmooth});
    deliverMessages();
}

void User::pressKey(int keyCode, juce::ModifierKeys modifiers)
{
    // A key with no text character, unlike those of `type`.
    getPeer().handleKeyPress(juce::KeyPress(keyCode, modifiers, 0));
    deliverMessages();
}

void User::type(const juce::String& text)
{
    for (const auto character : text)
        getPeer().handleKeyPress(juce::KeyPress(static_cast<int>(character), {}, character));

    deliverMessages();
}

void User::typeInto(juce::TextEditor& field, const juce::String& text)
{
    click(field);
    pressKey('a', juce::ModifierKeys::commandModifier);
    pressKey(juce::KeyPress::backspaceKey);
    type(text);
}

juce::Component* User::getOpenMenu()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    return modal != nullptr && modal->getName() == "menu" ? modal : nullptr;
}

juce::StringArray User::getMenuItems()
{
    juce::StringArray texts;
    for (const auto* item : listMenuItems())
    {
        const auto text = item->getTitle();
        // A ticked item reads "[Text]", one that can be chosen "Text", and one that cannot
        // "(Text)". The tick wins when an item is both ticked and impossible to choose.
        texts.add(item->getCurrentState().isChecked() ? "[" + text + "]" : canChoose(*item) ? text : "(" + text + ")");
    }

    return texts;
}

void User::chooseMenuItem(const juce::String& text)
{
    for (const auto* item : listMenuItems())
    {
        if (item->getTitle() != text || !canChoose(*item))
            continue;

        // A copy, since choosing may close the menu and take the item with it. The return below
        // leaves the list for the same reason.
        const auto actions = item->getActions();
        actions.invoke(actions.contains(Action::showMenu) ? Action::showMenu : Action::press);
        return deliverMessages();
    }

    throw std::runtime_error("The menu does not offer " + text.quoted().toStdString());
}

void User::choose(juce::ComboBox& box, const juce::StringArray& path)
{
    click(box);
    // Each step looks in the menu that is open by then: {"Room", "Small"} opens Room's submenu and
    // picks Small from it. An empty path stops after the click on the box.
    for (const auto& text : path)
        chooseMenuItem(text);
}
} // namespace ostrel::test
