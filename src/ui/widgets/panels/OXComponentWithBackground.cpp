/*
 * Two backgrounds for child components to sit on: a picture that dictates the component's size,
 * and a flat colour that leaves the size alone.
 */
#include "ui/widgets/panels/OXComponentWithBackground.h"

#include "ui/widgets/look/SpriteStrip.h"

namespace ostrel
{

OXComponentWithBackgroundImg::OXComponentWithBackgroundImg(std::shared_ptr<OXImage> image)
{
    setBackgroundImage(std::move(image));
}

void OXComponentWithBackgroundImg::setBackgroundImage(std::shared_ptr<OXImage> image)
{
    backgroundImage = std::move(image);
    if (backgroundImage != nullptr)
        setSize(juce::roundToInt(backgroundImage->getWidth()), juce::roundToInt(backgroundImage->getHeight()));

    // Needed even after `setSize`, which does not repaint when the new picture is as large as the
    // old one.
    repaint();
}

void OXComponentWithBackgroundImg::paint(juce::Graphics& g)
{
    if (backgroundImage != nullptr)
        drawOXImage(g, backgroundImage.get(), backgroundImage->getBounds());
}

void OXComponentWithBackgroundClr::setBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    repaint();
}

void OXComponentWithBackgroundClr::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

} // namespace ostrel
