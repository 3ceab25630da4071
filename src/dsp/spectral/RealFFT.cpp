#include "dsp/spectral/RealFFT.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <fftw3.h>

#include <algorithm>

namespace ostrel
{

namespace
{

/** FFTW has one planner, which the loader threads of all instances and JUCE's own transforms share. Each binary links
    a private copy of the library, so nobody else can be planning while the binary is loaded or unloaded, and no lock
    hook is left behind in a copy that outlives it. */
const struct PlannerLifetime
{
    PlannerLifetime() { fftwf_make_planner_thread_safe(); }
    ~PlannerLifetime() { fftwf_cleanup(); }
} plannerLifetime;

/** Measured plans are a little faster, but take long to make and round differently from one run to the next. */
constexpr unsigned planFlags = FFTW_ESTIMATE;

template <typename Element>
Element* allocateAligned(int count)
{
    if (auto* memory = fftwf_malloc(sizeof(Element) * static_cast<std::size_t>(count)))
        return static_cast<Element*>(memory);

    throw std::bad_alloc();
}

} // namespace

RealFFT::RealFFT(int transformSize)
    : size(transformSize), time(allocateAligned<float>(size)), bins(allocateAligned<std::complex<float>>(getBinCount()))
{
    jassert(size >= 4 && juce::isPowerOfTwo(size));

    auto* const spectrum = reinterpret_cast<fftwf_complex*>(bins.get());
    forwardPlan.reset(fftwf_plan_dft_r2c_1d(size, time.get(), spectrum, planFlags));
    inversePlan.reset(fftwf_plan_dft_c2r_1d(size, spectrum, time.get(), planFlags));
}

void RealFFT::forward(const float* samples, std::complex<float>* spectrum) noexcept
{
    std::copy_n(samples, size, time.get());
    fftwf_execute(forwardPlan.get());
    std::copy_n(bins.get(), getBinCount(), spectrum);
}

void RealFFT::inverse(const std::complex<float>* spectrum, float* samples) noexcept
{
    std::copy_n(spectrum, getBinCount(), bins.get());
    bins[0] = spectrum[0].real() + spectrum[0].imag();
    bins[size / 2].imag(0.0f);

    fftwf_execute(inversePlan.get());
    juce::FloatVectorOperations::multiply(samples, time.get(), 1.0f / static_cast<float>(size), size);
}

void RealFFT::Release::operator()(fftwf_plan_s* plan) const noexcept
{
    fftwf_destroy_plan(plan);
}

void RealFFT::Release::operator()(void* memory) const noexcept
{
    fftwf_free(memory);
}

} // namespace ostrel
