#pragma once

#include "images/MRImagesContainer.h"
#include "processor/chain/PeakMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** Two level bars from -60 to 0 dB, each under its clip mark. A click clears the marks. Message thread. */
class StereoMeter : public juce::Button
{
public:
    /** Where the travel of the bars lies, for the scale beside them. */
    static constexpr int barTop = 12;
    static constexpr int barHeight = 170;

    StereoMeter(const MRImagesContainer& images, PeakMeter& meterToShow);

    /** Takes the peaks since the last call, and repaints no more than the pixels that change. */
    void update(float elapsedSeconds);

    /** The height of a bar in pixels. */
    int getLitHeight(PeakMeter::Channel channel) const { return bars[static_cast<size_t>(channel)].litHeight; }
    bool showsClip(PeakMeter::Channel channel) const { return bars[static_cast<size_t>(channel)].clipped; }

private:
    struct Bar
    {
        PeakMeter::Channel channel;
        int left = 0;
        float level = 0.0f; ///< 0 at the foot of the bar, 1 at its top.
        int litHeight = 0;
        bool clipped = false;
    };

    void clicked() override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDrawnDown) override;

    PeakMeter& meter;
    std::shared_ptr<OXImage> barBack, barLit, clipBack, clipLit;
    std::array<Bar, 2> bars;
};

} // namespace ostrel
