/*
 * Holds RealFFT to a Fourier sum worked out in double precision, then checks what the inverse does
 * with two imaginary parts that are zero for a real signal, whether a transform touches the heap,
 * and whether many threads can plan at once. Each test plans its own transform and sizes its
 * buffers first, since both directions take bare pointers.
 */
#include "dsp/spectral/RealFFT.h"

#include "tests/dsp/StageSignals.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace ostrel::test
{
namespace
{

using Spectrum = std::vector<std::complex<float>>;

TEST(RealFFT, IsTheUnnormalisedFourierTransformAndItsInverse)
{
    for (const auto size : {4, 8, 256, 512, 2048})
    {
        SCOPED_TRACE(size);
        const auto signal = makeNoise(1, size);
        RealFFT fft(size);
        Spectrum spectrum(fft.getBinCount());
        fft.forward(signal.getReadPointer(0), spectrum.data());

        for (int bin = 0; bin <= size / 2; ++bin)
        {
            std::complex<double> expected;

            for (int i = 0; i < size; ++i)
                expected += std::polar(1.0, -2.0 * std::numbers::pi * bin * i / size) * double{signal.getSample(0, i)};

            ASSERT_LT(std::abs(std::complex<double>(spectrum[bin]) - expected), 1.0e-4) << "bin " << bin;
        }

        Audio restored(1, size);
        fft.inverse(spectrum.data(), restored.getWritePointer(0));
        EXPECT_LT(getErrorDb(restored, signal), -120.0);
    }
}

TEST(RealFFT, InverseAddsTheImaginaryDcAndIgnoresTheImaginaryNyquist)
{
    // At size 4 the real parts give (4 + 4) / 4 = 2 on even samples and (4 - 4) / 4 = 0 on odd
    // ones. The imaginary 8 of bin 0 adds 8 / 4 = 2 to each sample, and the 100 of the last bin
    // leaves no trace.
    const Spectrum spectrum{{4.0f, 8.0f}, {}, {4.0f, 100.0f}};
    std::vector<float> samples(4);
    RealFFT(4).inverse(spectrum.data(), samples.data());
    EXPECT_EQ(samples, (std::vector{4.0f, 2.0f, 4.0f, 2.0f}));
}

// Some of FFTW's algorithms take their scratch memory from the heap each time they run.
TEST(RealFFT, NoSizeThatABlockCanAskForAllocates)
{
    for (int size = 4; size <= 1 << 19; size *= 2)
    {
        RealFFT fft(size);
        std::vector<float> samples(size);
        Spectrum spectrum(fft.getBinCount());

        // Counting starts once the plan and the buffers exist, so that only the two transforms are
        // held to zero.
        const AllocationCounter allocations;
        fft.forward(samples.data(), spectrum.data());
        fft.inverse(spectrum.data(), samples.data());
        EXPECT_EQ(allocations.getCount(), 0) << "size " << size;
    }
}

TEST(RealFFT, SixteenThreadsCanPlanAtOnceBesideJuce)
{
    const auto planManySizes = []
    {
        for (int round = 0; round < 40; ++round)
        {
            const auto order = 4 + round % 10;
            const juce::dsp::FFT neighbour(order);
            RealFFT fft(1 << order);
            const std::vector ones(fft.getSize(), 1.0f);
            Spectrum spectrum(fft.getBinCount());
            fft.forward(ones.data(), spectrum.data());
            EXPECT_EQ(spectrum[0].real(), static_cast<float>(fft.getSize()));
        }
    };

    // A jthread joins when it is destroyed, so the test ends only after the sixteen have finished.
    std::vector<std::jthread> threads;

    for (int i = 0; i < 16; ++i)
        threads.emplace_back(planManySizes);
}

} // namespace
} // namespace ostrel::test
