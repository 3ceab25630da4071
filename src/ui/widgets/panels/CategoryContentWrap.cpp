/*
 * Stacks settings rows from the top down and fits the container's height to them, with a rounded
 * box painted behind in the derived class.
 */
#include "ui/widgets/panels/CategoryContentWrap.h"

namespace ostrel
{

void SelectableItemsContainer::addItem(SettingsRow& row)
{
    rows.emplace_back(&row);
    addAndMakeVisible(row);
    layoutItems();
}

void SelectableItemsContainer::layoutItems()
{
    std::vector<SettingsRow*> shown;
    // A row deleted elsewhere leaves a null pointer here and is skipped.
    for (const auto& row : rows)
        if (row != nullptr && row->isVisible())
            shown.push_back(row);

    int y = 0;
    for (auto* row : shown)
    {
        row->setBounds(0, y, getWidth(), row->getHeight());
        row->setIsLastRow(row == shown.back());
        y = row->getBottom();
    }

    // A changed height calls `resized` and so this method once more. The second pass arrives at
    // the same height, which ends the recursion.
    setSize(getWidth(), y);
}

void CategoryContentWrap::setColours(juce::Colour fill, juce::Colour outline)
{
    fillColour = fill;
    outlineColour = outline;
    repaint();
}

void CategoryContentWrap::paint(juce::Graphics& g)
{
    drawRoundedBox(g, getLocalBounds(), fillColour, outlineColour);
}

void drawRoundedBox(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour fill, juce::Colour outline)
{
    const auto box = bounds.toFloat().reduced(0.5f);
    g.setColour(fill);
    g.fillRoundedRectangle(box, Palette::cornerSize);
    g.setColour(outline);
    g.drawRoundedRectangle(box, Palette::cornerSize, 1.0f);
}

} // namespace ostrel
