#pragma once

#include <juce_core/juce_core.h>

/** The cipher of enciphered files: Blowfish on little-endian halves, block by block, padded as in PKCS #5. */
namespace ostrel::ContentCodec
{
/** The key text in force for this installation. */
juce::String getKeyText();

/** The cipher's key: the Base64 form of the key text. */
juce::String keyFromText(const juce::String& keyText);

/** Pads the bytes to a multiple of 8, always adding at least one, and enciphers them. */
juce::MemoryBlock encrypt(const juce::MemoryBlock& bytes, const juce::String& keyText);

/** Deciphers the bytes and drops their padding. A wrong length or pad byte gives nothing and "Could not decode.". */
juce::MemoryBlock decrypt(const juce::MemoryBlock& bytes, const juce::String& keyText, juce::Result& result);
} // namespace ostrel::ContentCodec
