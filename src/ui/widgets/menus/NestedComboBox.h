#pragma once

#include "ui/widgets/menus/OXComboBox.h"

#include <vector>

namespace ostrel
{

/** A combo box whose items lie in sub-menus, such as headphones by brand. The menu marks the way to the selection. */
class NestedComboBox : public OXComboBox
{
public:
    struct Entry
    {
        /** Not 0. */
        int id = 0;
        juce::String text;

        /** The sub-menus that lead to the item, outermost first; none for an item of the top level. */
        juce::StringArray path = {};

        /** What the face shows while the item is selected, if not `text`. */
        juce::String faceText = {};
    };

    using OXComboBox::OXComboBox;

    /** Replaces all items, in the given order, and selects none; a sub-menu stands where its first item comes. */
    void setEntries(std::vector<Entry> newEntries);

    juce::String getFaceText() const override;
    void showPopup() override;

private:
    std::vector<Entry> entries;
};

} // namespace ostrel
