#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace ostrel
{
/** The design of one equaliser band. The values are the type codes of the EQ text. */
enum class EQFilterType
{
    passThrough = 0,
    highPass = 1,
    firstOrderHighPass = 2,
    lowShelf = 3,
    bandPass = 4,
    allPass = 5,
    firstOrderAllPass = 6,
    notch = 7,
    peak = 8,
    highShelf = 9,
    firstOrderLowPass = 10,
    lowPass = 11,
    reserved = 12 ///< Valid in a text, but has no design: it passes the signal.
};

/** The settings of one equaliser band, as the user gave them; only the filter design bounds them. */
struct EQBandParams
{
    float frequency = 1000.0f; ///< Hz
    float gain = 0.0f;         ///< dB; used by the peak and the shelves
    float Q = 0.707f;
    EQFilterType type = EQFilterType::peak;
    bool on = true;

    bool operator==(const EQBandParams&) const = default;
};

inline constexpr int numEQBands = 7;

/** The settings of a whole equaliser. `EQBands{}` is flat. */
using EQBands = std::array<EQBandParams, numEQBands>;

/** Makes every band a peak of 0 dB at 1 kHz. */
void initDefaultEQBands(EQBands& bands) noexcept;

/** The EQ text, the same in every locale: seven groups `[frequency,gain,Q,type,on]` inside one pair of brackets, with
    two decimals on the first three values. */
juce::String bandsToJSON(const EQBands& bands);

/** Reads an EQ text; unless it has seven groups, returns false and leaves the bands alone. A group that is not five
    finite numbers gives the default band, and an unknown type code a peak. */
bool bandsFromJSON(const juce::String& text, EQBands& bands);
} // namespace ostrel
