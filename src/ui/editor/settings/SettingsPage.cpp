/*
 * Builds the rows of a settings page. The add methods differ in the button they make and meet in
 * addRow, which stores the row, hands it the button and adds it to the page. They return the row,
 * so a derived page can keep it and change its detail or state in refresh.
 */
#include "ui/editor/settings/SettingsPage.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{

constexpr auto switchImage = "VERIDOME_ONOFF_png";
constexpr int rowHeight = 52;
constexpr int nameWidth = 220;

} // namespace

SettingsPage::Row::Row(const juce::String& name, const juce::String& detailText) : SettingsRow(name)
{
    styleLabel(detail, Fonts::regular(), Palette::greyedText);
    setDetail(detailText);
    addAndMakeVisible(detail);
    // This already calls resized, at a time when the row has no button; hence the null check
    // there.
    setSize(0, rowHeight);
}

void SettingsPage::Row::resized()
{
    SettingsRow::resized();
    const auto right = button != nullptr ? button->getX() : getWidth();
    // With a button at x = 500, the detail runs from 220 to 484.
    detail.setBounds(getLocalBounds().withLeft(nameWidth).withRight(right - 16).reduced(0, 6));
}

SettingsPage::Row& SettingsPage::addFact(const juce::String& name, const juce::String& detail)
{
    return addRow(name, detail, nullptr);
}

SettingsPage::Row& SettingsPage::addAction(const juce::String& name, const juce::String& detail, ControlTag tag,
                                           const juce::String& text)
{
    auto button = std::make_unique<OXKickButton>(tag, context.getImage("button_large_png"), 6);
    button->setTexts(text);
    return addRow(name, detail, std::move(button));
}

SettingsPage::Row& SettingsPage::addSwitch(const juce::String& name, const juce::String& detail, ControlTag tag)
{
    // Nothing here ties the switch to a value, so the page has to set it with setOn.
    return addRow(name, detail, std::make_unique<OXOnOffButton>(tag, context.getImage(switchImage)));
}

SettingsPage::Row& SettingsPage::addSwitch(ParameterIndex parameter, const juce::String& detail)
{
    const auto& id = getParameterId(parameter);
    // The attachment keeps the switch in step with its parameter, so it needs neither a tag nor
    // setOn. The parameter's id is also the row's name.
    return addRow(id, detail,
                  std::make_unique<OXOnOffButton>(context.processor.getPrivateParameters(), id, ControlTag::none,
                                                  context.getImage(switchImage)));
}

SettingsPage::Row& SettingsPage::addRow(const juce::String& name, const juce::String& detail,
                                        std::unique_ptr<OXButton> button)
{
    // The array holds pointers, so this reference stays valid as more rows are added.
    auto& row = *ownedRows.add(std::make_unique<Row>(name, detail));
    row.button = std::move(button);
    if (row.button != nullptr)
    {
        context.addControl(row, *row.button, name);
        row.setContent(*row.button);
    }

    addItem(row);
    return row;
}

} // namespace ostrel
