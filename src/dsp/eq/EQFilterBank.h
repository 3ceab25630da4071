#pragma once

#include "dsp/eq/EQDesign.h"

#include <juce_dsp/juce_dsp.h>

namespace ostrel
{
/** The seven running filters of an equaliser, in double precision. It belongs to one thread at a time and never
    allocates, so the audio thread may call all of it; `ParametricEQ` adds edits from another thread. */
class EQFilterBank
{
public:
    /** Designs the bands for this rate and clears the filters. Until then the signal passes. */
    void prepare(double newSampleRate) noexcept;

    /** Takes effect from the next sample, without smoothing; the filters keep their state. */
    void setBands(const EQBands& newBands) noexcept;

    /** Clears the filters. */
    void reset() noexcept;

    /** Filters one or two channels in place. A band that is off or flat costs nothing and changes no bit. */
    void process(juce::dsp::AudioBlock<float> block) noexcept;

private:
    /** One band in transposed direct form II. */
    struct Section
    {
        BiquadCoefficients coefficients;
        bool isFlat = true;
        std::array<double, 2> z1{}, z2{};

        bool isIdle() const noexcept;

        template <size_t NumChannels>
        void process(const juce::dsp::AudioBlock<float>& block) noexcept;
    };

    EQBands bands;
    double sampleRate = 0.0;
    std::array<Section, numEQBands> sections;
};
} // namespace ostrel
