/*
 * Turns the peaks of a PeakMeter into two falling bars with clip marks. The owner calls update
 * with the time that has passed; it takes the peaks, moves the level of each bar and repaints the
 * strip that changed, while paintButton draws from the stored state. A click clears the flags in
 * the meter, and the marks follow at the next update.
 */
#include "ui/editor/main/StereoMeter.h"

#include "ui/widgets/look/SpriteStrip.h"

namespace ostrel
{
namespace
{

constexpr float rangeDb = 60.0f;
constexpr float fallDbPerSecond = 30.0f;
constexpr int barWidth = 10;
constexpr int barPitch = 12;
constexpr int clipHeight = 9;

} // namespace

StereoMeter::StereoMeter(const MRImagesContainer& images, PeakMeter& meterToShow)
    : juce::Button({}), meter(meterToShow), barBack(images.getImage("Meter_bckg_png")),
      barLit(images.getImage("Meter_green_png")), clipBack(images.getImage("Peak_bckg_png")),
      clipLit(images.getImage("Peak_red_png")), bars{
                                                    {{PeakMeter::Channel::left}, {PeakMeter::Channel::right, barPitch}}}
{
    setSize(barPitch + barWidth, barTop + barHeight + 1);

    // The peaks that built up while no editor was open are not the present level. The clip marks do still count.
    for (const auto& bar : bars)
        meter.takeHighestPeak(bar.channel);
    update(0.0f);
}

void StereoMeter::update(float elapsedSeconds)
{
    for (auto& bar : bars)
    {
        // Maps 0 dB to 1 and -60 dB or silence to 0: a gain of 0.1 is -20 dB and gives 1 - 20/60 =
        // 0.67. The clamp below holds anything louder than 0 dB at 1.
        const auto peak = 1.0f + juce::Decibels::gainToDecibels(meter.takeHighestPeak(bar.channel), -rangeDb) / rangeDb;
        const auto fallen = bar.level - elapsedSeconds * fallDbPerSecond / rangeDb;
        bar.level = std::clamp(std::max(fallen, peak), 0.0f, 1.0f);

        const auto height = juce::roundToInt(bar.level * barHeight);
        // A rise from 100 to 120 pixels repaints 20 rows from y = 12 + 170 - 120 = 62.
        if (const auto before = std::exchange(bar.litHeight, height); before != height)
            repaint(bar.left, barTop + barHeight - std::max(before, height), barWidth, std::abs(height - before));

        const auto clipped = meter.hasClipped(bar.channel);
        if (std::exchange(bar.clipped, clipped) != clipped)
            repaint(bar.left, 0, barWidth, clipHeight);
    }
}

void StereoMeter::clicked()
{
    meter.clearClipFlags();
}

void StereoMeter::paintButton(juce::Graphics& g, bool, bool)
{
    for (const auto& bar : bars)
    {
        const juce::Rectangle clip(bar.left, 0, barWidth, clipHeight);
        drawOXImage(g, clipBack.get(), clip);
        if (bar.clipped)
            drawOXImage(g, clipLit.get(), clip.reduced(1).withTrimmedBottom(1));

        const juce::Rectangle travel(bar.left + 1, barTop, barWidth - 2, barHeight);
        drawOXImage(g, barBack.get(), travel.expanded(1));

        const juce::Graphics::ScopedSaveState state(g);
        // The clip uncovers the lower part of a picture that is drawn at full size, so a low level
        // does not squeeze it.
        if (g.reduceClipRegion(travel.withTop(travel.getBottom() - bar.litHeight)))
            drawOXImage(g, barLit.get(), travel);
    }
}

} // namespace ostrel
