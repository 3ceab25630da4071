/*
 * Wraps two library convolvers as callables that replace a stereo block with its binaural
 * convolution, each input sounding in both ears. Construction does the costly set-up, loading the
 * responses and preparing for one block size, so that processing only moves samples and convolves.
 * The blocks passed in later must have that size.
 */
#include "bench/peers/PeerConvolvers.h"

#include <juce_dsp/juce_dsp.h>

#include <zita-convolver.h>

namespace ostrel::bench
{

namespace
{

constexpr int channelCount = 2;

// Runs all four paths from input to ear in one engine, which sums them per ear.
class ZitaConvolver
{
public:
    ZitaConvolver(BinauralResponse response, int blockSize)
    {
        constexpr float allPathsUsed = 1.0f;
        const auto length = response[0].getNumSamples();

        convolver.set_options(Convproc::OPT_FFTW_MEASURE | Convproc::OPT_VECTOR_MODE);
        // The block size serves as both the quantum and the smallest partition, so a block's
        // output is ready in the same call.
        check(convolver.configure(channelCount, channelCount, length, blockSize, blockSize, Convproc::MAXPART,
                                  allPathsUsed));

        // Comes after configuring, which sets up the paths, and before the start. The pointers are
        // writable ones into the constructor's own copy of the response.
        for (int input = 0; input < channelCount; ++input)
            for (int ear = 0; ear < channelCount; ++ear)
                check(convolver.impdata_create(input, ear, 1, response[input].getWritePointer(ear), 0, length));

        check(convolver.start_process(0, SCHED_OTHER));

        // Until a level's thread has started, the caller does its work, and nothing tells when it has.
        juce::Thread::sleep(200);
    }

    void process(juce::AudioBuffer<float>& block)
    {
        // Flat out, the next block follows at once, so the larger partitions' threads may still be
        // busy; without waiting, their part could be missing from the output.
        constexpr bool waitForThreads = true;

        for (int input = 0; input < channelCount; ++input)
            std::copy_n(block.getReadPointer(input), block.getNumSamples(), convolver.inpdata(input));

        convolver.process(waitForThreads);

        for (int ear = 0; ear < channelCount; ++ear)
            block.copyFrom(ear, 0, convolver.outdata(ear), block.getNumSamples());
    }

private:
    static void check(int error)
    {
        if (error != 0)
            throw std::runtime_error("zita-convolver refused its set-up");
    }

    Convproc convolver;
};

// Uses one stereo convolution per input, whose two channels are the responses at the two ears.
class JuceConvolver
{
public:
    JuceConvolver(BinauralResponse response, int blockSize, double rate) : rightInput(channelCount, blockSize)
    {
        for (int input = 0; input < channelCount; ++input)
        {
            // Trimming or normalising would shift or scale the response, and the result would no
            // longer match it. Loading is only queued; preparing afterwards puts the response in
            // place before the first block.
            convolutions[input].loadImpulseResponse(std::move(response[input]), rate, Convolution::Stereo::yes,
                                                    Convolution::Trim::no, Convolution::Normalise::no);
            convolutions[input].prepare({rate, static_cast<juce::uint32>(blockSize), channelCount});
        }
    }

    void process(juce::AudioBuffer<float>& block)
    {
        // The right input must be saved before the left one overwrites channel 1. Each convolution
        // then gets its input on both channels, one for each ear.
        for (int ear = 0; ear < channelCount; ++ear)
            rightInput.copyFrom(ear, 0, block, 1, 0, block.getNumSamples());

        block.copyFrom(1, 0, block, 0, 0, block.getNumSamples());

        juce::dsp::AudioBlock<float> left(block), right(rightInput);
        convolutions[0].process(juce::dsp::ProcessContextReplacing(left));
        convolutions[1].process(juce::dsp::ProcessContextReplacing(right));
        // `left` refers to the caller's block, so this sum is the output.
        left += right;
    }

private:
    using Convolution = juce::dsp::Convolution;

    /** The cheapest power of two for a response of two seconds. */
    static constexpr Convolution::NonUniform head{4096};

    Convolution convolutions[channelCount]{Convolution(head), Convolution(head)};
    juce::AudioBuffer<float> rightInput;
};

} // namespace

ProcessBlock makeZitaConvolver(const BinauralResponse& response, int blockSize)
{
    // Copies of the callable share one convolver, with its threads and its history, and the last
    // copy destroys it.
    return std::bind_front(&ZitaConvolver::process, std::make_shared<ZitaConvolver>(response, blockSize));
}

ProcessBlock makeJuceConvolver(const BinauralResponse& response, int blockSize, double rate)
{
    return std::bind_front(&JuceConvolver::process, std::make_shared<JuceConvolver>(response, blockSize, rate));
}

} // namespace ostrel::bench
