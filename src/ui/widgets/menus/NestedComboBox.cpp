#include "ui/widgets/menus/NestedComboBox.h"

#include <algorithm>

namespace ostrel
{
namespace
{
/** The sub-menu of that name, which is appended if there is none yet. */
juce::PopupMenu& getSubMenu(juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        if (auto& item = items.getItem(); item.subMenu != nullptr && item.text == name)
            return *item.subMenu;

    juce::PopupMenu::Item item(name);
    item.itemID = 0;
    item.subMenu = std::make_unique<juce::PopupMenu>();
    auto& subMenu = *item.subMenu;
    menu.addItem(std::move(item));
    return subMenu;
}

/** Ticks each sub-menu that leads to a ticked item, and tells whether there is such an item. */
bool tickWayToSelection(juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
    {
        auto& item = items.getItem();
        if (item.subMenu != nullptr)
            item.isTicked = tickWayToSelection(*item.subMenu);

        if (item.isTicked)
            return true;
    }

    return false;
}
} // namespace

void NestedComboBox::setEntries(std::vector<Entry> newEntries)
{
    clear(juce::dontSendNotification);
    entries = std::move(newEntries);

    for (const auto& entry : entries)
    {
        auto* menu = getRootMenu();
        for (const auto& name : entry.path)
            menu = &getSubMenu(*menu, name);

        menu->addItem(entry.id, entry.text);
    }
}

juce::String NestedComboBox::getFaceText() const
{
    const auto entry = std::ranges::find(entries, getSelectedId(), &Entry::id);
    return entry != entries.end() && entry->faceText.isNotEmpty() ? entry->faceText : getText();
}

void NestedComboBox::showPopup()
{
    auto menu = createTickedMenu();
    tickWayToSelection(menu);
    showMenu(std::move(menu));
}

} // namespace ostrel
