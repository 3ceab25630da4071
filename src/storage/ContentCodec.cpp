#include "storage/ContentCodec.h"

#include "platform/InstallationValues.h"

#include <juce_cryptography/juce_cryptography.h>

namespace ostrel::ContentCodec
{
namespace
{
constexpr std::size_t blockSize = 8;

juce::BlowFish makeCipher(const juce::String& keyText)
{
    // The key schedule reads exactly this many bytes, going round a shorter key, and cannot go round an empty one.
    constexpr int scheduleBytes = 72;

    const auto key = keyFromText(keyText);
    return {key.toRawUTF8(), juce::jlimit(1, scheduleBytes, key.length())};
}
} // namespace

juce::String getKeyText()
{
    return platform::getContentKey();
}

juce::String keyFromText(const juce::String& keyText)
{
    return juce::Base64::toBase64(keyText);
}

juce::MemoryBlock encrypt(const juce::MemoryBlock& bytes, const juce::String& keyText)
{
    auto enciphered = bytes;
    makeCipher(keyText).encrypt(enciphered);
    return enciphered;
}

juce::MemoryBlock decrypt(const juce::MemoryBlock& bytes, const juce::String& keyText, juce::Result& result)
{
    result = juce::Result::fail("Could not decode.");
    if (bytes.isEmpty() || bytes.getSize() % blockSize != 0)
        return {};

    auto plain = bytes;
    const int length = makeCipher(keyText).decrypt(plain.getData(), plain.getSize());
    if (length < 0)
        return {};

    plain.setSize(static_cast<std::size_t>(length));
    result = juce::Result::ok();
    return plain;
}
} // namespace ostrel::ContentCodec
