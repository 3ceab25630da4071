#pragma once

#include "ui/widgets/panels/OXComponentWithBackground.h"

namespace ostrel
{

/** One line of a list of settings: a label on the left, its controls on the right, a separator below. */
class SettingsRow : public OXComponentWithBackgroundClr
{
public:
    static constexpr int defaultHeight = 43;

    explicit SettingsRow(const juce::String& labelText = {});

    void setLabelText(const juce::String& labelText);

    /** Adds a control, not owned, to the right of the earlier ones. It keeps its size, and takes the label's text as
        its accessible title if it has none. */
    void setContent(juce::Component& control);

    void setSeparatorColour(juce::Colour colour);

    /** The last row of a list has no separator. */
    void setIsLastRow(bool isLast);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label label;
    juce::Colour separatorColour;
    bool isLastRow = false;
};

} // namespace ostrel
