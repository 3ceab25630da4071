/*
 * Shows the tooltip of the hovered component as a line of text, by polling the mouse instead of
 * opening a tip window. With several lines in nested components, the one nearest to the hovered
 * component shows the tip and the others go blank.
 */
#include "ui/widgets/panels/OXTooltipComponent.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/Palette.h"

namespace ostrel
{
namespace
{
constexpr int pollIntervalMs = 123;

/** A finger does not hover, so only a mouse or a pen counts, and a mouse first. */
juce::Component* findHoveredComponent()
{
    const auto& desktop = juce::Desktop::getInstance();
    for (const auto& source : desktop.getMouseSources())
        if (source.isMouse())
            return source.getComponentUnderMouse();

    const auto source = desktop.getMainMouseSource();
    return source.isTouch() ? nullptr : source.getComponentUnderMouse();
}

/** The innermost component around `component` that shows a tooltip line of its own, or null. */
const juce::Component* findLineOwner(const juce::Component* component)
{
    const auto isLine = [](auto* child) { return child->isVisible() && dynamic_cast<OXTooltipComponent*>(child); };

    // Starts at the component itself and looks only at direct children on each level. A hidden
    // line does not count, so its tips pass to the next one further out.
    while (component != nullptr && std::ranges::none_of(component->getChildren(), isLine))
        component = component->getParentComponent();

    return component;
}
} // namespace

OXTooltipComponent::OXTooltipComponent()
{
    setOpaque(true);
    styleLabel(label, Fonts::regular(), Palette::text);
    addAndMakeVisible(label);
    startTimer(pollIntervalMs);
}

void OXTooltipComponent::hideTip()
{
    // A running timer would fill the label again at its next tick.
    stopTimer();
    label.setText({}, juce::dontSendNotification);
}

juce::String OXTooltipComponent::getTipFor(juce::Component& component)
{
    auto* client = dynamic_cast<juce::TooltipClient*>(&component);
    return client != nullptr && !component.isCurrentlyBlockedByAnotherModalComponent() ? client->getTooltip() : "";
}

void OXTooltipComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void OXTooltipComponent::resized()
{
    label.setBounds(getLocalBounds().reduced(8, 0));
}

void OXTooltipComponent::timerCallback()
{
    auto* hovered = findHoveredComponent();
    // Over another window the last text stays. Over no component at all it is cleared below.
    if (hovered != nullptr && hovered->getPeer() != getPeer())
        return;

    const auto isOurs = hovered != nullptr && findLineOwner(hovered) == getParentComponent();
    label.setText(isOurs ? getTipFor(*hovered) : "", juce::dontSendNotification);
}

} // namespace ostrel
