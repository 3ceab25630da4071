#pragma once

#include "dsp/headphones/ConvolutionDSPBase.h"

namespace ostrel
{
/** Corrects the frequency response of the listener's own headphones. It starts from silence. */
class HeadphoneCompensationDSP final : public ConvolutionDSPBase
{
public:
    /** The level with no compensation selected, about -5 dB: a correction needs that much room for its boosts. */
    static constexpr float uncompensatedGain = 0.562f;

    HeadphoneCompensationDSP() : ConvolutionDSPBase({.beforeFirstChange = 0.0f, .withoutSelection = uncompensatedGain})
    {}

private:
    std::shared_ptr<const HeadphoneResponses> findResponses(const HeadphoneResponseSource& source,
                                                            juce::int64 id) const override
    {
        return source.getCompensationResponses(id);
    }
};
} // namespace ostrel
