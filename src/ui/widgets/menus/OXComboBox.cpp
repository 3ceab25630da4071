/*
 * Draws a combo box from a strip of frames, opens its menu asynchronously and steps through its
 * items by key or wheel. `showPopup` takes a ticked copy of the menu, `showMenu` opens it, and
 * `popupClosed` turns the result into a selection. Keys and wheel share `nudgeSelectedItem`, which
 * tries one item after another until `selectIfEnabled` accepts one. `menuIsOpen` stays set from
 * opening until the callback, so the destructor knows whether a menu must be dismissed.
 */
#include "ui/widgets/menus/OXComboBox.h"

namespace ostrel
{
namespace
{
// A smooth wheel movement of 0.2 is worth one item.
constexpr float stepsPerSmoothWheelUnit = 5.0f;
}

OXComboBox::OXComboBox(ControlTag controlTag) : OXComboBox(controlTag, nullptr, nullptr, 1) {}

OXComboBox::OXComboBox(ControlTag controlTag, OXControlsListener* controlsListener, std::shared_ptr<OXImage> image,
                       int frameCount)
    : OXComboBoxWithTag(controlTag), face(std::move(image), frameCount), listener(controlsListener)
{
    setLookAndFeel(&ownLookAndFeel);
    // Without a picture the frame is empty, and so is the box until its owner gives it bounds.
    setBounds(face.getFrameBounds());

    if (listener != nullptr)
        addListener(listener);
}

OXComboBox::~OXComboBox()
{
    // An open menu draws with the look-and-feel that is about to go.
    if (menuIsOpen)
        juce::PopupMenu::dismissAllActiveMenus();

    // The look is a member and goes before the base class does, so the box must let go of it
    // first.
    setLookAndFeel(nullptr);
}

void OXComboBox::setImage(std::shared_ptr<OXImage> image, int frameCount)
{
    face = {std::move(image), frameCount};
    repaint();
}

void OXComboBox::setLabelBounds(juce::Rectangle<int> bounds)
{
    labelBounds = bounds;
    // The label is laid out there, and the box's own size has not changed to trigger it.
    resized();
}

juce::Rectangle<int> OXComboBox::getLabelBounds() const
{
    // By default, a box of 100 by 30 gives the label x = 10, y = 1, a width of 66 and a height of
    // 28; the wider gap is on the right.
    return labelBounds.value_or(getLocalBounds().reduced(1).withTrimmedLeft(9).withTrimmedRight(23));
}

int OXComboBox::chooseFrame() const
{
    // The argument includes children, so the pointer over the label counts as well.
    const auto isPressed = isMouseButtonDown(true);
    const auto isActive = isPressed || isPopupActive();
    const auto idleFrame = isMouseOver(true) ? 1 : 0;

    switch (face.getFrameCount())
    {
        case 2:
            return isActive ? 1 : 0;
        case 4:
            return isActive ? 3 : idleFrame;
        case 6:
            // Pressing wins over an open menu, which wins over hovering. Frames 2 and 3 of such a
            // strip are not used by this box.
            return isPressed ? 5 : isActive ? 4 : idleFrame;
        default:
            return 0;
    }
}

void OXComboBox::drawFace(juce::Graphics& g) const
{
    face.drawFace(g, *this, chooseFrame(), isMouseOver(true));
}

juce::PopupMenu OXComboBox::createTickedMenu() const
{
    // Ticks go into a copy, so the root menu stays as it was filled.
    auto menu = *getRootMenu();
    if (menu.getNumItems() == 0)
    {
        // The placeholder is disabled, so its id cannot come back as a choice.
        menu.addItem(1, getTextWhenNoChoicesAvailable(), false);
        return menu;
    }

    const auto selectedId = getSelectedId();
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (auto& item = items.getItem(); item.itemID != 0)
            item.isTicked = item.itemID == selectedId;

    return menu;
}

void OXComboBox::showPopup()
{
    showMenu(createTickedMenu());
}

void OXComboBox::showMenu(juce::PopupMenu menu)
{
    // `hidePopup` clears the base class's note that a menu is active; otherwise the box would go
    // on looking open.
    if (!isEnabled())
        return hidePopup();

    menuIsOpen = true;
    menu.setLookAndFeel(&getLookAndFeel());
    menu.showMenuAsync(OXComboBoxLookAndFeel::getMenuOptions(*this),
                       [box = SafePointer(this)](int result)
                       {
                           // The box may be deleted while its menu is open; the safe pointer is
                           // then null.
                           if (box != nullptr)
                               box->popupClosed(result);
                       });
}

void OXComboBox::popupClosed(int result)
{
    // Cleared before anything is reported, so listeners find the box closed.
    menuIsOpen = false;
    hidePopup();
    repaint();

    // Reported at once: a report that came later would read the box, which an update queued for the editor may have
    // set back to the item before. A listener may delete the box.
    const SafePointer stillHere(this);
    // A result of 0 means that the menu was dismissed without a choice.
    if (result != 0)
        setSelectedId(result, juce::sendNotificationSync);

    if (stillHere != nullptr && onPopupClosed)
        onPopupClosed();
}

void OXComboBox::untickableItemClicked(int itemId)
{
    // Stored first, so that the listener can already read it during the call.
    lastUntickableItemId = itemId;

    if (listener != nullptr)
        listener->controlChanged(this, ControlAction::untickableItemClicked);
}

const juce::PopupMenu::Item* OXComboBox::getItemForIndex(int index) const
{
    // Counts through sub-menus and skips entries with id 0, as the combo box's own indices do.
    // With ids 5, 0 and 7, index 1 finds 7. The pointer leads into the root menu and holds only
    // until that menu changes.
    for (juce::PopupMenu::MenuItemIterator items(*getRootMenu(), true); items.next();)
        if (items.getItem().itemID != 0 && index-- == 0)
            return &items.getItem();

    return nullptr;
}

bool OXComboBox::selectIfEnabled(int index)
{
    const auto* item = getItemForIndex(index);
    if (item == nullptr || !item->isEnabled || UntickableItem::isUntickable(*item))
        return false;

    setSelectedId(item->itemID);
    return true;
}

bool OXComboBox::nudgeSelectedItem(int delta)
{
    const auto numItems = getNumItems();
    // Refused items are stepped over: from index 2, with 3 disabled, a delta of 1 reaches 4. There
    // is no wrapping at the ends. With nothing selected the index is -1, so stepping forward
    // starts at the first item and stepping back does nothing.
    for (auto index = getSelectedItemIndex() + delta; juce::isPositiveAndBelow(index, numItems); index += delta)
        if (selectIfEnabled(index))
            return true;

    return false;
}

bool OXComboBox::keyPressed(const juce::KeyPress& key)
{
    // The framework's own stepping would select untickable items.
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::leftKey)
        nudgeSelectedItem(-1);
    else if (key == juce::KeyPress::downKey || key == juce::KeyPress::rightKey)
        nudgeSelectedItem(1);
    else
        return ComboBox::keyPressed(key);

    // The key counts as used even if the selection could not move.
    return true;
}

void OXComboBox::mouseEnter(const juce::MouseEvent&)
{
    // The frame and the hover light depend on the pointer, so both entering and leaving need a
    // repaint.
    repaint();
}

void OXComboBox::mouseExit(const juce::MouseEvent&)
{
    repaint();
}

void OXComboBox::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (isPopupActive() || !wheelEnabled || !isEnabled() || event.eventComponent != this || wheel.deltaY == 0.0f)
        // Past the combo box's own wheel, which would step the items even where the wheel is off.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        return Component::mouseWheelMove(event, wheel);

    if (!wheel.isSmooth)
    {
        // A notched wheel moves one item per event, however large its delta; up leads to the
        // previous item.
        nudgeSelectedItem(wheel.deltaY > 0.0f ? -1 : 1);
        return;
    }

    // A delta of 0.5 adds 2.5, which makes two steps back and leaves 0.5 for the next event. Small
    // movements thus add up instead of being lost.
    for (wheelAccumulator += wheel.deltaY * stepsPerSmoothWheelUnit; std::abs(wheelAccumulator) > 1.0f;)
    {
        const auto step = wheelAccumulator > 0.0f ? -1 : 1;
        wheelAccumulator += static_cast<float>(step);
        nudgeSelectedItem(step);
    }
}

} // namespace ostrel
