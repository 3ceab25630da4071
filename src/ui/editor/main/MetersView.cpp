/*
 * Shows the volume knob, the safe headroom switch and two stereo meters with a shared scale
 * between them. The knob and the switch are bound to the processor's public parameters, and
 * refresh() makes the knob show a fixed gain while safe headroom is on. Levels move separately:
 * each call of updateLevels() passes both meters the time elapsed since the last one.
 */
#include "ui/editor/main/MetersView.h"

#include "ui/editor/common/Layout.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{

// As an amplitude this is about a quarter, 10^(-12/20) = 0.25. The value goes to the knob alone,
// and the switch's help text repeats the figure, so the two must change together.
constexpr double safeHeadroomDb = -12.0;

} // namespace

MetersView::MetersView(const ViewContext& viewContext)
    : context(viewContext), volume(context.processor.getPublicParameters(), getParameterId(ParameterIndex::Volume),
                                   ControlTag::none, context.getImage("VERIDOME_gain_wheel_png")),
      safeHeadroom(context.processor.getPublicParameters(), getParameterId(ParameterIndex::SafeHeadroom),
                   ControlTag::none, context.getImage("Button_L_png")),
      input(context.images, context.processor.getInputMeter()),
      output(context.images, context.processor.getOutputMeter()), scale(context.getImage("Scale_svg"))
{
    context.addControl(*this, volume, "Volume", "Drag to set the volume. Double click for 0 dB");

    safeHeadroom.setTexts("Safe headroom");
    context.addControl(*this, safeHeadroom, "Safe headroom", "Hold the volume at -12 dB, to keep clear of clipping");

    context.addControl(*this, input, "Input level", "The level that comes in. Click to clear the clip marks");
    context.addControl(*this, output, "Output level", "The level that goes out. Click to clear the clip marks");
    addAndMakeVisible(scale);
}

void MetersView::refresh()
{
    const auto isHeld = context.processor.isParameterOn(ParameterIndex::SafeHeadroom);
    // An empty optional lifts the hold when safe headroom is switched off.
    volume.setFixedGain(isHeld ? std::optional(safeHeadroomDb) : std::nullopt);
}

void MetersView::updateLevels()
{
    const auto now = juce::Time::getMillisecondCounter();
    // The counter wraps after about 49.7 days, and unsigned subtraction still gives the right
    // interval: from 4294967290 to 10 is 16 ms, or 0.016 s. The exchange stores the new time in
    // the same step.
    const auto elapsedSeconds = static_cast<float>(now - std::exchange(lastUpdate, now)) / 1000.0f;
    input.update(elapsedSeconds);
    output.update(elapsedSeconds);
}

void MetersView::paint(juce::Graphics& g)
{
    g.setColour(Palette::greyedText);
    for (const auto& [meter, caption] : {std::pair{&input, "In"}, std::pair{&output, "Out"}})
    {
        // The meters repaint this view 25 times a second, and laying out text would be most of the cost.
        const auto area = meter->getBounds().expanded(8, 0).withY(meter->getBottom() + 2).withHeight(16);
        if (!g.clipRegionIntersects(area))
            continue;

        g.setFont(Fonts::regular(10.0f));
        g.drawText(caption, area, juce::Justification::centred);
    }
}

void MetersView::resized()
{
    constexpr int top = 16;
    volume.setTopLeftPosition(Layout::margin + 4, top);
    // Centred under the knob, so the knob must be placed first.
    safeHeadroom.setTopLeftPosition(volume.getBounds().getCentreX() - safeHeadroom.getWidth() / 2, Layout::thirdRow);

    output.setTopRightPosition(getWidth() - Layout::margin - 4, top);
    // The scale sits midway in the 28 pixels between the meters: with the output at x = 200, the
    // input ends at 172 and the scale is centred on 186. Both depend on the output's position.
    scale.setCentrePosition(output.getX() - 14, top + StereoMeter::barTop + StereoMeter::barHeight / 2);
    input.setTopRightPosition(output.getX() - 28, top);
}

} // namespace ostrel
