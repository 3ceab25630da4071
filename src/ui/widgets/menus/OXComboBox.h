#pragma once

#include "ui/widgets/controls/OXControlsListener.h"
#include "ui/widgets/look/SpriteStrip.h"
#include "ui/widgets/menus/OXComboBoxLookAndFeel.h"
#include "ui/widgets/menus/UntickableItem.h"

#include <optional>

namespace ostrel
{

/** A combo box whose face is a sprite strip, at any width, and whose menu may hold untickable items. It brings its own
    look-and-feel and may be deleted while its menu is open. Give it a title. Message thread. */
class OXComboBox : public OXComboBoxWithTag, public UntickableItem::Listener
{
public:
    explicit OXComboBox(ControlTag controlTag);

    /** Reports to `controlsListener`, which may be null, and takes the size of one frame. */
    OXComboBox(ControlTag controlTag, OXControlsListener* controlsListener, std::shared_ptr<OXImage> image,
               int frameCount = 2);
    ~OXComboBox() override;

    /** Changes the face but not the size. */
    void setImage(std::shared_ptr<OXImage> image, int frameCount);

    /** Where the text goes. Until this is called it leaves room for the arrow of the face. */
    void setLabelBounds(juce::Rectangle<int> bounds);
    juce::Rectangle<int> getLabelBounds() const;

    void disableMouseWheel() noexcept { wheelEnabled = false; }

    /** Selects the next item, in steps of `delta`, that is neither disabled nor untickable; false if there is none. */
    bool nudgeSelectedItem(int delta);

    /** The item behind the last `ControlAction::untickableItemClicked`; -1 before the first. */
    int getLastUntickableItemId() const noexcept { return lastUntickableItemId; }

    /** The text on the face: that of the selected item. */
    virtual juce::String getFaceText() const { return getText(); }
    void drawFace(juce::Graphics& g) const;

    /** Called after the menu has closed, with a choice or without. */
    std::function<void()> onPopupClosed;

    void showPopup() override;
    void untickableItemClicked(int itemId) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

protected:
    /** The items with the selected one ticked, or a disabled note that there are none. */
    juce::PopupMenu createTickedMenu() const;
    void showMenu(juce::PopupMenu menu);

    /** Selects `result` unless it is 0, and tells the listeners before it returns. */
    virtual void popupClosed(int result);

private:
    bool selectIfEnabled(int index);
    const juce::PopupMenu::Item* getItemForIndex(int index) const;
    int chooseFrame() const;

    VeridomeComboBoxLookAndFeel ownLookAndFeel;
    SpriteStrip face;
    OXControlsListener* listener = nullptr;
    std::optional<juce::Rectangle<int>> labelBounds;
    float wheelAccumulator = 0.0f;
    bool wheelEnabled = true;
    bool menuIsOpen = false;
    int lastUntickableItemId = -1;
};

} // namespace ostrel
