#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Menu items that trigger an action instead of becoming the selection. Message thread. */
namespace ostrel::UntickableItem
{

class Listener
{
public:
    virtual ~Listener() = default;
    virtual void untickableItemClicked(int itemId) = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE(Listener)
};

/** Marks an item as untickable. A click tells the listener, if it still exists, and closes the menu with result 0. */
class UntickableItemCustomCallback : public juce::PopupMenu::CustomCallback
{
public:
    UntickableItemCustomCallback(int id, Listener& itemListener) : itemId(id), listener(&itemListener) {}

    bool menuItemTriggered() override
    {
        if (listener != nullptr)
            listener->untickableItemClicked(itemId);

        return false;
    }

private:
    int itemId;
    juce::WeakReference<Listener> listener;
};

inline juce::PopupMenu::Item create(const juce::String& text, int itemId, Listener& listener)
{
    juce::PopupMenu::Item item(text);
    item.itemID = itemId;
    item.customCallback = new UntickableItemCustomCallback(itemId, listener);
    return item;
}

inline bool isUntickable(const juce::PopupMenu::Item& item)
{
    return dynamic_cast<const UntickableItemCustomCallback*>(item.customCallback.get()) != nullptr;
}

} // namespace ostrel::UntickableItem
