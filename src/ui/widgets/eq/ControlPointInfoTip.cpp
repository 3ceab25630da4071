#include "ui/widgets/eq/ControlPointInfoTip.h"

#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/Palette.h"

namespace ostrel
{
namespace
{
constexpr int hideDelayMs = 2000;
constexpr int maxTypedLength = 24;

/** The number that the text starts with; 0 for none, and for "nan". */
float readNumber(const juce::TextEditor& field)
{
    const auto number = field.getText().getFloatValue();
    return std::isnan(number) ? 0.0f : number;
}

/** With a decimal point whatever locale the host has chosen, since the text is read back. */
juce::String withDecimals(float value, int decimals)
{
    const auto factor = std::pow(10.0, decimals);
    return juce::String(std::round(value * factor) / factor + 0.0, decimals); // Adding 0 turns -0 into 0.
}
} // namespace

ControlPointInfoTip::ControlPointInfoTip(EQBandParams& shownBand, juce::Component& bandHandle,
                                         const juce::String& bandName)
    : band(shownBand), handle(bandHandle)
{
    setUpField(frequencyField, bandName + " frequency");
    setUpField(gainField, bandName + " gain");
    setUpField(qField, bandName + " Q");
    setEnabledLook(true);
    setSize(70, 63);
}

void ControlPointInfoTip::setUpField(juce::TextEditor& field, const juce::String& title)
{
    using Editor = juce::TextEditor;

    for (const auto colourId : {Editor::backgroundColourId, Editor::outlineColourId, Editor::focusedOutlineColourId})
        field.setColour(colourId, juce::Colours::transparentBlack);

    field.setColour(juce::CaretComponent::caretColourId, Palette::text);
    field.setColour(Editor::highlightColourId, Palette::highlight);
    field.setTitle(title);
    field.setFont(Fonts::regular());
    field.setJustification(juce::Justification::centredLeft);
    field.setIndents(0, 0);
    field.setPopupMenuEnabled(false);
    field.setSelectAllWhenFocused(true);
    field.setInputRestrictions(maxTypedLength);

    field.onFocusLost = [&field] { field.setHighlightedRegion({}); };
    field.onEscapeKey = [this] { hide(); };
    field.onReturnKey = [this] { commitFields(); };
    addAndMakeVisible(field);
}

void ControlPointInfoTip::show(bool restartTimer)
{
    updateText();

    const auto fitsRight = handle.getRight() + getWidth() <= getParentWidth();
    const auto fitsBelow = handle.getBottom() + getHeight() <= getParentHeight();
    setTopLeftPosition(fitsRight ? handle.getRight() : handle.getX() - getWidth(),
                       fitsBelow ? handle.getBottom() : handle.getY() - getHeight());
    setVisible(true);
    toFront(false);

    if (restartTimer)
        startTimer(hideDelayMs);
}

void ControlPointInfoTip::hide()
{
    keepVisible = false;
    releaseFields();
    stopTimer();
    setVisible(false);
}

void ControlPointInfoTip::setEnabledLook(bool shouldLookEnabled)
{
    looksEnabled = shouldLookEnabled;

    for (auto* field : {&frequencyField, &gainField, &qField})
        field->applyColourToAllText(looksEnabled ? Palette::accent : Palette::greyedText);

    repaint();
}

void ControlPointInfoTip::startTyping()
{
    show(true);
    frequencyField.grabKeyboardFocus();
}

void ControlPointInfoTip::releaseFields()
{
    if (hasKeyboardFocus(true))
    {
        if (handle.isShowing())
            handle.grabKeyboardFocus();
        else
            giveAwayKeyboardFocus();
    }

    for (auto* field : {&frequencyField, &gainField, &qField})
        if (!field->getHighlightedRegion().isEmpty())
            field->setHighlightedRegion({});
}

void ControlPointInfoTip::updateText()
{
    frequencyField.setText(juce::String(juce::roundToInt(band.frequency)) + " Hz", false);
    gainField.setText(withDecimals(band.gain, 1) + " dB", false);
    qField.setText(withDecimals(band.Q, 2) + " Q", false);
}

void ControlPointInfoTip::commitFields()
{
    using namespace BandLimits;

    if (const auto frequency = readNumber(frequencyField); frequency != 0.0f)
        band.frequency = juce::jlimit(minFrequency, maxFrequency, frequency);

    band.gain = juce::jlimit(-maxGain, maxGain, readNumber(gainField));

    if (const auto q = readNumber(qField); q != 0.0f)
        band.Q = juce::jlimit(minQ, band.type == EQFilterType::peak ? maxPeakQ : maxShelfQ, q);

    releaseFields();
    onCommit();
}

void ControlPointInfoTip::timerCallback()
{
    if (!keepVisible && !isMouseOver(true) && !hasKeyboardFocus(true))
        hide();
}

void ControlPointInfoTip::mouseEnter(const juce::MouseEvent&)
{
    startTimer(hideDelayMs);
}

void ControlPointInfoTip::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(band.on && looksEnabled ? Palette::accent : Palette::divider);
    g.fillRoundedRectangle(bounds, Palette::cornerSize);
    g.setColour(Palette::panel);
    g.fillRoundedRectangle(bounds.reduced(1.5f), Palette::cornerSize - 1.5f);
}

void ControlPointInfoTip::resized()
{
    auto area = getLocalBounds().reduced(1).withTrimmedLeft(4);
    const auto rowHeight = area.getHeight() / 3;

    for (auto* field : {&frequencyField, &gainField, &qField})
        field->setBounds(area.removeFromTop(rowHeight));
}

} // namespace ostrel
