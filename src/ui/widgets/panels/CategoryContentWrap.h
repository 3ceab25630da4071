#pragma once

#include "ui/widgets/look/Palette.h"
#include "ui/widgets/panels/SettingsRow.h"

#include <vector>

namespace ostrel
{

/** Stacks rows in a column, and is always as high as the visible ones together. Message thread. */
class SelectableItemsContainer : public juce::Component
{
public:
    /** Appends a row, which is not owned, and lays the rows out. */
    void addItem(SettingsRow& row);

    /** Gives each visible row the container's width and its own height. Call it after showing or hiding a row. */
    void layoutItems();

    void resized() override { layoutItems(); }

private:
    std::vector<SafePointer<SettingsRow>> rows;
};

/** A stack of rows in a rounded box. */
class CategoryContentWrap : public SelectableItemsContainer
{
public:
    void setColours(juce::Colour fill, juce::Colour outline);

    void paint(juce::Graphics& g) override;

private:
    juce::Colour fillColour = Palette::panel;
    juce::Colour outlineColour = Palette::divider;
};

/** Fills `bounds` as a rounded box and outlines it one pixel wide on the inside. */
void drawRoundedBox(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour fill, juce::Colour outline);

} // namespace ostrel
