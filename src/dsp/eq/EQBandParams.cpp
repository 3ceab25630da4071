/*
 * Writes equaliser settings as text and reads them back. Reading splits the text into groups,
 * parses each by itself and replaces a damaged one with the default band, so one bad group does
 * not cost the others. Only a wrong number of groups refuses the whole text.
 */
#include "dsp/eq/EQBandParams.h"

#include <charconv>
#include <cmath>

namespace ostrel
{
namespace
{
constexpr int valuesPerGroup = 5;

/** Twice what the user can set. A text that asks for more is damaged, and would deafen. */
constexpr float maxBoostDb = 40.0f;

/** Rounds as printf's "%.2f" does, without its locale. */
juce::String withTwoDecimals(float value)
{
    std::array<char, 64> text{}; // the largest float has 39 digits
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2).ptr;
    return {text.data(), static_cast<size_t>(end - text.data())};
}

// The default band becomes [1000.00,0.00,0.71,8,1], so its Q of 0.707 comes back as 0.71.
juce::String toGroup(const EQBandParams& band)
{
    const juce::StringArray values{withTwoDecimals(band.frequency), withTwoDecimals(band.gain), withTwoDecimals(band.Q),
                                   juce::String(static_cast<int>(band.type)), band.on ? "1" : "0"};
    return "[" + values.joinIntoString(",") + "]";
}

EQFilterType toFilterType(int code)
{
    // The range check comes before the cast, so codes such as -1 or 13 become a peak while 12 is
    // kept as reserved.
    return juce::isPositiveAndNotGreaterThan(code, static_cast<int>(EQFilterType::reserved))
               ? static_cast<EQFilterType>(code)
               : EQFilterType::peak;
}

EQBandParams fromGroup(const juce::String& group)
{
    // All brackets go, because the split in bandsFromJSON leaves some on the first and last
    // groups.
    auto values = juce::StringArray::fromTokens(group.removeCharacters("[]"), ",", "");
    values.trim();

    if (values.size() != valuesPerGroup)
        return {};

    const EQBandParams band{values[0].getFloatValue(), values[1].getFloatValue(), values[2].getFloatValue(),
                            toFilterType(values[3].getIntValue()), values[4].getIntValue() != 0};

    const auto isFinite = std::isfinite(band.frequency) && std::isfinite(band.gain) && std::isfinite(band.Q);
    // A gain of 40 dB is kept and 41 dB gives the default band. There is no lower limit here; the
    // filter design bounds deep cuts.
    return isFinite && band.gain <= maxBoostDb ? band : EQBandParams{};
}
} // namespace

void initDefaultEQBands(EQBands& bands) noexcept
{
    bands.fill({});
}

juce::String bandsToJSON(const EQBands& bands)
{
    juce::StringArray groups;

    for (const auto& band : bands)
        groups.add(toGroup(band));

    return "[" + groups.joinIntoString(",") + "]";
}

bool bandsFromJSON(const juce::String& text, EQBands& bands)
{
    const auto insideOuterBrackets = text.trim().substring(1, text.length() - 1);
    // The split needs exactly "],[" between groups: "[a],[b]" becomes "[a|b]" and then "[a" and
    // "b]". A space after the comma would leave two groups joined and the count wrong.
    auto groups = juce::StringArray::fromTokens(insideOuterBrackets.replace("],[", "|"), "|", "");
    groups.removeEmptyStrings();

    // Checked before the transform, which writes one band per group into a fixed array and would
    // otherwise run past its end or leave old bands behind.
    if (groups.size() != numEQBands)
        return false;

    std::transform(groups.begin(), groups.end(), bands.begin(), fromGroup);
    return true;
}
} // namespace ostrel
