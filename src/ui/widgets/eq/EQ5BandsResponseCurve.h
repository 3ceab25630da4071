#pragma once

#include "dsp/eq/EQBandParams.h"
#include "ui/widgets/eq/FrequencyResponseGraph.h"

namespace ostrel
{

class ControlPoint;

/** The summed response of an equaliser's seven bands, with a handle and a box of values for each. It edits a copy of
    the bands and reports every change. Message thread. */
class EQ5BandsResponseCurve : public FrequencyResponseGraph
{
public:
    /** The picture does not depend on the rate at which the audio runs. */
    static constexpr double displaySampleRate = 48000.0;

    explicit EQ5BandsResponseCurve(const EQBands& initialBands, const Style& graphStyle = {});
    ~EQ5BandsResponseCurve() override;

    /** Shows other bands; reports nothing. */
    void setEQ(const EQBands& newBands);
    const EQBands& getBands() const noexcept { return bands; }

    /** Switches a band in the picture; reports nothing, and ignores an index outside 0 to 6. */
    void setBandEnabled(int band, bool isOn);

    /** Greyed or not, the curve can be edited. */
    void setEnabledLook(bool looksEnabled);

    /** Called with the index of a band that the user changed; `getBands` has its values. */
    std::function<void(int)> onBandChanged;

    /** Called on a click beside the handles, which takes no focus by itself, once the boxes of values have let go of
        the keyboard. */
    std::function<void()> onClickBesideHandles;

    /** Any thread. Replaces `points`, unless null, by the summed level at 256 frequencies from 20 Hz to 20 kHz.
        False if a level is not finite. */
    static bool computeResponse(Curve::Points* points, const EQBands& eq, double sampleRate = displaySampleRate);

    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;

private:
    void computeCurve(Curve::Points& points) const override;
    void bandChanged(int band);

    EQBands bands;
    juce::OwnedArray<ControlPoint> controlPoints;
};

} // namespace ostrel
