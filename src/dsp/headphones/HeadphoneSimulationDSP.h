#pragma once

#include "dsp/headphones/ConvolutionDSPBase.h"

namespace ostrel
{
/** Makes the listener's headphones sound like another model. With none selected the signal passes. */
class HeadphoneSimulationDSP final : public ConvolutionDSPBase
{
public:
    HeadphoneSimulationDSP() : ConvolutionDSPBase({.beforeFirstChange = 1.0f, .withoutSelection = 1.0f}) {}

private:
    std::shared_ptr<const HeadphoneResponses> findResponses(const HeadphoneResponseSource& source,
                                                            juce::int64 id) const override
    {
        return source.getHeadphonesResponses(id);
    }
};
} // namespace ostrel
