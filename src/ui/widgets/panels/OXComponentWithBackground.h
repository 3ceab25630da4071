#pragma once

#include "images/OXImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{

/** A component that shows a picture behind its children. Message thread. */
class OXComponentWithBackgroundImg : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit OXComponentWithBackgroundImg(std::shared_ptr<OXImage> image = nullptr);

    /** Takes the picture's size and keeps its position. With null it keeps its size and paints nothing. */
    void setBackgroundImage(std::shared_ptr<OXImage> image);

    void paint(juce::Graphics& g) override;

private:
    std::shared_ptr<OXImage> backgroundImage;
};

/** A component filled with one colour, which is transparent until it is set. Message thread. */
class OXComponentWithBackgroundClr : public juce::Component, public juce::SettableTooltipClient
{
public:
    void setBackgroundColour(juce::Colour colour);
    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }

    void paint(juce::Graphics& g) override;

private:
    juce::Colour backgroundColour;
};

} // namespace ostrel
