/*
 * Runs a pop-up with two parameter sliders over a blurred backdrop. While the panel is visible it
 * listens to the mouse of the whole desktop, and a release outside starts a timer that lowers the
 * alpha and then hides it. Every way of closing ends in `visibilityChanged`, which stops the
 * timer, restores the alpha and drops the mouse listener.
 */
#include "ui/widgets/dialogs/CompensationSettingsComponent.h"

#include "constants/ParameterNames.h"
#include "ui/widgets/look/Backdrop.h"

namespace ostrel
{
namespace
{
constexpr float fadeDurationMs = 100.0f;
constexpr int fadeIntervalMs = 33;
constexpr int backdropBlurRadius = 10;

// Compares with the double-click value, which the attachment sets to the parameter's default. For
// a range 100 long the tolerance is about 0.000012.
bool isAtDefault(const juce::Slider& slider)
{
    // The parameter holds a float, so the default comes back from it a rounding error away.
    const auto tolerance = slider.getRange().getLength() * std::numeric_limits<float>::epsilon();
    return std::abs(slider.getValue() - slider.getDoubleClickReturnValue()) <= tolerance;
}
} // namespace

CompensationSettingsComponent::CompensationSettingsComponent(const MRImagesContainer& images,
                                                             OXControlsListener& listener,
                                                             juce::AudioProcessorValueTreeState& privateParameters)
    : mixSlider(privateParameters, getParameterId(ParameterIndex::CompensationMix), ControlTag::compensationMix),
      balanceSlider(privateParameters, getParameterId(ParameterIndex::Balance), ControlTag::balance),
      mixTrackBack(images.getImage("CompMixSliderBack_svg")),
      balanceTrackBack(images.getImage("Balance_slider_back_svg"))
{
    setTitle("Compensation settings");

    mixSlider.setImages(images.getImage("CompMixSlider_svg"), images.getImage("SliderHandle_svg"));
    mixSlider.setTooltip("How much of the headphone compensation is applied. Double click to reset.");
    mixSlider.addListener(&listener);
    addRow(compensationRow, mixSlider, mixTrackBack);

    balanceSlider.setImages(images.getImage("Balance_slider_svg"), images.getImage("SliderHandle_svg"));
    balanceSlider.setThumbOffset(2);
    balanceSlider.setTooltip("Balance between left and right. Double click to reset.");
    balanceSlider.addListener(&listener);
    addRow(balanceRow, balanceSlider, balanceTrackBack);

    rows.setColours(juce::Colour(0xb21b1b1b), Palette::outline);
    addAndMakeVisible(rows);
}

CompensationSettingsComponent::~CompensationSettingsComponent()
{
    // The panel may be destroyed while still open, and the desktop would then keep a dangling
    // pointer.
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
}

void CompensationSettingsComponent::addRow(SettingsRow& row, OXSlider& slider, OXComponentWithBackgroundImg& trackBack)
{
    // Turning the wheel over the panel must not change a parameter.
    slider.setScrollWheelEnabled(false);
    row.setSeparatorColour(Palette::outline);
    row.setContent(slider);
    // Added ahead of the row, since JUCE paints earlier children first and the track back belongs
    // behind the slider.
    rows.addAndMakeVisible(trackBack);
    rows.addItem(row);
}

bool CompensationSettingsComponent::isModified() const
{
    return !isAtDefault(mixSlider) || !isAtDefault(balanceSlider);
}

void CompensationSettingsComponent::resized()
{
    rows.setSize(getWidth(), rows.getHeight());
    // The track backs are children of `rows`, while a slider's bounds are relative to its row, so
    // the row's position is added. The width is set first because the layout of the rows may
    // depend on it.
    mixTrackBack.setCentrePosition(compensationRow.getPosition() + mixSlider.getBounds().getCentre());
    balanceTrackBack.setCentrePosition(balanceRow.getPosition() + balanceSlider.getBounds().getCentre());
}

void CompensationSettingsComponent::paint(juce::Graphics& g)
{
    // Each alpha step repaints the panel. During the fade the last backdrop is reused, which
    // spares a new blur at every tick.
    if (!isTimerRunning())
        backdrop = createBlurredBackdrop(*this, backdropBlurRadius);

    if (backdrop.isValid())
    {
        g.setTiledImageFill(backdrop, 0, 0, 1.0f);
        g.fillRoundedRectangle(rows.getBounds().toFloat().reduced(0.5f), Palette::cornerSize);
    }
}

void CompensationSettingsComponent::visibilityChanged()
{
    // Comes before the test because it serves both directions: a fade cut short by Escape must not
    // go on, and a faded panel must not reopen nearly transparent.
    stopTimer();
    setAlpha(1.0f);

    if (isVisible())
        juce::Desktop::getInstance().addGlobalMouseListener(this);
    else
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
}

void CompensationSettingsComponent::mouseUp(const juce::MouseEvent& event)
{
    const auto isOver = [&event](juce::Component* component)
    {
        return component != nullptr
               && component->getLocalBounds().contains(event.getEventRelativeTo(component).getPosition());
    };

    // A drag of a slider may well end outside the panel.
    if (isOver(this) || isOver(anchor) || isParentOf(event.originalComponent) || isTimerRunning())
        return;

    fadeStart = juce::Time::getMillisecondCounter();
    startTimer(fadeIntervalMs);
}

bool CompensationSettingsComponent::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    // Closes at once, without a fade. Returning true keeps the key from the components further up.
    setVisible(false);
    return true;
}

void CompensationSettingsComponent::timerCallback()
{
    // Measured by the clock, so late ticks do not lengthen the fade. The unsigned difference
    // survives a wrap of the counter: from 4294967280 to 16 is 32 ms, a progress of 0.32.
    const auto progress = static_cast<float>(juce::Time::getMillisecondCounter() - fadeStart) / fadeDurationMs;

    if (progress < 1.0f)
        setAlpha(1.0f - progress);
    else
        setVisible(false);
}

} // namespace ostrel
