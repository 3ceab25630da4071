/*
 * Decodes entities in names, hands out shared tooltips and sets up labels as plain, click-through
 * text.
 */
#include "ui/widgets/look/DisplayText.h"

#include "constants/Lists.h"

namespace ostrel
{

juce::String applyDisplayNameReplacements(juce::String text)
{
    // Rows apply in table order to text that is already changed, so what one row produces can be
    // matched by a later one.
    for (const auto& entity : HtmlEntityTable)
        for (const auto* spelling : {entity.named, entity.decimal, entity.paddedDecimal})
            text = text.replace(spelling, entity.character);

    return text;
}

void getHelpTextForControl(juce::SettableTooltipClient& control, HelpText kind)
{
    // The order must follow the values of `HelpText`, which index this array.
    static constexpr std::array texts{
        "Drag the bands to set gain and frequency. Click band and scroll or hold Ctrl to change q-factor. "
        "Double click to reset band. Click the box to enter values.",
        "Activate/deactivate frequency band", "Reset all frequency bands"};

    // `at` throws for a value outside the enumeration instead of reading past the array.
    control.setTooltip(texts.at(static_cast<size_t>(kind)));
}

void styleLabel(juce::Label& label, const juce::Font& font, juce::Colour colour, juce::Justification justification)
{
    label.setFont(font);
    label.setColour(juce::Label::textColourId, colour);
    label.setJustificationType(justification);
    label.setBorderSize({});
    label.setMinimumHorizontalScale(1.0f);
    label.setInterceptsMouseClicks(false, false);
}

} // namespace ostrel
