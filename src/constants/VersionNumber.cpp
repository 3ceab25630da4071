/*
 * Turns dotted version text into four numbers and one packed word, and back into text without the
 * build.
 */
#include "constants/VersionNumber.h"

#include <cstdlib>

namespace ostrel
{
VersionNumber::VersionNumber(const juce::String& text)
{
    const auto tokens = juce::StringArray::fromTokens(text, ".", "\"");
    if (tokens.size() != 3 && tokens.size() != 4)
        return;

    int index = 0;
    // For "2.0.2" the fourth token is out of range and reads as empty, so build is 0 and packed
    // 0x02000200.
    for (auto* part : {&major, &minor, &patch, &build})
    {
        *part = static_cast<std::uint8_t>(std::strtoll(tokens[index++].toRawUTF8(), nullptr, 10));
        packed = packed << 8 | *part;
    }
}

juce::String VersionNumber::toString() const
{
    return juce::String(int{major}) + "." + juce::String(int{minor}) + "." + juce::String(int{patch});
}
} // namespace ostrel
