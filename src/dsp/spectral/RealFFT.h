#pragma once

#include <complex>
#include <memory>

struct fftwf_plan_s;

namespace ostrel
{

/** The discrete Fourier transform of N real samples, as the N / 2 + 1 bins from DC to Nyquist.

    The forward transform is unnormalised and the inverse divides by N, so the inverse of a product of two spectra is
   the circular convolution of their signals. One thread at a time; only construction and destruction allocate or lock.
*/
class RealFFT
{
public:
    /** `transformSize` is N: a power of two, at least 4. */
    explicit RealFFT(int transformSize);

    int getSize() const noexcept { return size; }
    int getBinCount() const noexcept { return size / 2 + 1; }

    void forward(const float* samples, std::complex<float>* spectrum) noexcept;

    /** The imaginary part of the DC bin counts as more of its real part; that of the Nyquist bin is ignored. */
    void inverse(const std::complex<float>* spectrum, float* samples) noexcept;

private:
    struct Release
    {
        void operator()(fftwf_plan_s* plan) const noexcept;
        void operator()(void* memory) const noexcept;
    };

    int size;

    // FFTW wants its own alignment, and its inverse overwrites the spectrum.
    std::unique_ptr<float[], Release> time;
    std::unique_ptr<std::complex<float>[], Release> bins;
    std::unique_ptr<fftwf_plan_s, Release> forwardPlan, inversePlan;
};

} // namespace ostrel
