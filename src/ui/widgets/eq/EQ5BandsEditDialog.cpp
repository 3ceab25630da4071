#include "ui/widgets/eq/EQ5BandsEditDialog.h"

#include "ui/widgets/look/Backdrop.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 28;
constexpr int backdropBlurRadius = 24;

juce::String getBandButtonText(int band)
{
    return band == 0 ? "Low-shelf" : band == numEQBands - 1 ? "High-shelf" : "Band " + juce::String(band);
}
} // namespace

EQ5BandsEditDialog::EQ5BandsEditDialog(const EQBands& bands, ControlTag closeTag, ControlTag resetTag,
                                       ControlTag firstBandTag)
    : resetButton(resetTag), closeButton(closeTag), curve(bands)
{
    setOpaque(true);

    // A click beside the controls leaves the focus where it is, on the point that the arrow keys were moving, say, as
    // long as it is in the dialog.
    setMouseClickGrabsKeyboardFocus(false);
    curve.onClickBesideHandles = [this] { holdKeyboard(); };

    styleLabel(titleLabel, Fonts::bold(14.0f), Palette::text);
    resetButton.setTexts("Reset");
    getHelpTextForControl(resetButton, HelpText::resetBands);
    closeButton.setTitle("Close");

    for (auto* child : std::initializer_list<Component*>{&titleLabel, &resetButton, &closeButton, &curve, &tooltipBar})
        addAndMakeVisible(child);

    for (int band = 0; band < numEQBands; ++band)
    {
        auto* button = bandButtons.add(std::make_unique<OXOnOffButton>(firstBandTag + band));
        button->setTexts(getBandButtonText(band));
        button->setToggleState(bands[band].on, juce::dontSendNotification);
        button->onClick = [this, band, button] { curve.setBandEnabled(band, button->getToggleState()); };
        getHelpTextForControl(*button, HelpText::switchBand);
        addAndMakeVisible(button);
    }
}

void EQ5BandsEditDialog::initContent(OXControlsListener& listener, const MRImagesContainer& images)
{
    bandImage = images.getImage("Button_M_png");
    greyedBandImage = images.getImage("Button_M_dis_png");

    closeButton.setImage(closeButton.getPosition(), images.getImage("xclose_svg"), 2);
    resetButton.setImage(resetButton.getPosition(), bandImage, 2);
    setBandsEnabled(true);

    closeButton.addListener(&listener);
    resetButton.addListener(&listener);
    for (auto* button : bandButtons)
        button->addListener(&listener);
}

void EQ5BandsEditDialog::applyEQ(const EQBands& bands, const juce::String& title, juce::int64 whichEq)
{
    // Another equaliser means another space behind the dialog.
    if (std::exchange(shownEq, whichEq) != whichEq)
        discardBackground();

    for (int band = 0; band < numEQBands; ++band)
        bandButtons[band]->setToggleState(bands[band].on, juce::dontSendNotification);

    curve.setEQ(bands);
    titleLabel.setText(applyDisplayNameReplacements(title), juce::dontSendNotification);
    setTitle(titleLabel.getText());
}

void EQ5BandsEditDialog::setEQ(const juce::String& eqText, const juce::String& title, juce::int64 whichEq)
{
    auto bands = getBands();
    bandsFromJSON(eqText, bands);
    applyEQ(bands, title, whichEq);
}

void EQ5BandsEditDialog::setBandsEnabled(bool looksEnabled)
{
    curve.setEnabledLook(looksEnabled);

    for (auto* button : bandButtons)
    {
        button->setImage(button->getPosition(), looksEnabled ? bandImage : greyedBandImage, 2);
        button->setColour(juce::TextButton::textColourOnId, looksEnabled ? Palette::accent : Palette::greyedText);
        button->setColour(juce::TextButton::textColourOffId, looksEnabled ? Palette::text : Palette::greyedText);
    }
}

void EQ5BandsEditDialog::resized()
{
    titleLabel.setBounds(25, 16, 880, 20);
    resetButton.setBounds(927, 16, buttonWidth, buttonHeight);
    closeButton.setBounds(getWidth() - 32, 4, 24, 24);
    curve.setBounds(getWidth() / 2 - 477, getHeight() / 2 - 124, 954, 200);
    tooltipBar.setBounds(4, getHeight() - 24, getWidth() - 8, 20);

    for (int band = 0; band < numEQBands; ++band)
        bandButtons[band]->setBounds(69 + 143 * band, 280, buttonWidth, buttonHeight);

    discardBackground();
}

void EQ5BandsEditDialog::visibilityChanged()
{
    discardBackground();
}

bool EQ5BandsEditDialog::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    closeButton.triggerClick();
    return true;
}

void EQ5BandsEditDialog::mouseDown(const juce::MouseEvent&)
{
    holdKeyboard();
}

void EQ5BandsEditDialog::discardBackground()
{
    background = {};
    repaint();
}

void EQ5BandsEditDialog::paint(juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (background.getBounds() != (getLocalBounds().toFloat() * scale).getSmallestIntegerContainer())
        background = renderBackground(scale);

    g.drawImageTransformed(background, juce::AffineTransform::scale(1.0f / scale));
}

juce::Image EQ5BandsEditDialog::renderBackground(float scale) const
{
    const auto pixels = (getLocalBounds().toFloat() * scale).getSmallestIntegerContainer();
    juce::Image image(juce::Image::RGB, pixels.getWidth(), pixels.getHeight(), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));

    // Blurred, because text that showed through the veil would cross the grid.
    g.drawImageAt(createBlurredBackdrop(*this, backdropBlurRadius), 0, 0);

    const juce::Colour darkest(0xb20b0b0b);
    juce::ColourGradient veil(darkest, {}, juce::Colour(0xb2141414), getLocalBounds().getBottomRight().toFloat(),
                              false);
    veil.addColour(0.19, darkest);
    g.setGradientFill(veil);
    g.fillAll();

    drawAxisLabels(g);
    return image;
}

void EQ5BandsEditDialog::drawAxisLabels(juce::Graphics& g) const
{
    const auto& axes = curve.getCurve().axes;
    const auto graph = curve.getBounds();
    g.setColour(Palette::secondaryText);
    g.setFont(Fonts::regular(10.0f));

    for (const auto hertz : {20, 100, 200, 1000, 2000, 10000, 20000})
    {
        const auto text = hertz < 1000 ? juce::String(hertz) + " Hz" : juce::String(hertz / 1000) + " kHz";
        const auto x = static_cast<int>(axes.getX(std::log10(hertz), graph.toFloat()));
        g.drawText(text, x - 25, graph.getBottom() + 6, 50, 18, juce::Justification::centred);
    }

    for (const auto decibels : {-20, -10, 0, 10, 20})
    {
        const auto y = static_cast<int>(axes.getY(decibels, graph.toFloat()));
        g.drawText(juce::String(decibels) + " dB", graph.getX() - 50, y - 9, 45, 18, juce::Justification::centredRight);
    }
}

} // namespace ostrel
