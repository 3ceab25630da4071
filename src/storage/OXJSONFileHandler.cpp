/*
 * Moves JSON between files and juce::var values, as plain text or enciphered. An enciphered save
 * makes JSON text, turns it into Base64, encrypts that and writes it atomically; the load undoes
 * those steps in the opposite order. The loads turn a failed allocation into a failed result, so
 * their callers need not catch it.
 */
#include "storage/OXJSONFileHandler.h"

#include "storage/Json.h"
#include "storage/TextFile.h"

namespace ostrel
{
namespace
{
const auto* const outOfMemoryMessage = "Out of memory";

/** Decodes the whole groups of four that stand before the first foreign character. */
juce::MemoryBlock decodeBase64(std::string_view text)
{
    text = text.substr(0, text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="));
    // An incomplete last group is dropped: of 10 characters, 8 are decoded, which gives 6 bytes
    // when none of them is padding.
    const std::string groups(text.substr(0, text.size() - text.size() % 4));

    juce::MemoryOutputStream decoded;
    juce::Base64::convertFromBase64(decoded, groups.c_str());
    return decoded.getMemoryBlock();
}
} // namespace

juce::Result OXJSONFileHandler::loadJSONIfExists(const juce::File& source, juce::var& value)
{
    try
    {
        juce::String text;
        const auto result = readTextFile(source, text);
        return result.wasOk() ? parseJson(text, value) : result;
    }
    catch (const std::bad_alloc&)
    {
        return juce::Result::fail(outOfMemoryMessage);
    }
}

juce::Result OXJSONFileHandler::writeVarToFile(const juce::File& target, const juce::var& value)
{
    return writeFileAtomically(target, toJsonText(value).toStdString());
}

juce::Result OXJSONFileHandler::loadEncipheredJSON(const juce::File& source, juce::var& value,
                                                   const juce::String& keyText)
{
    try
    {
        juce::MemoryBlock bytes;
        auto result = readSmallFile(source, bytes);
        // Decryption reports through the same result as the read, so one check covers both, and
        // returns before the caller's value is touched.
        if (result.wasOk())
            bytes = ContentCodec::decrypt(bytes, keyText, result);
        if (result.failed())
            return result;

        // Parsed apart from the caller's value. Text that does not decode leaves this void, which
        // the last check turns into the failure.
        juce::var parsed;
        if (const auto text = decodeText(asBytes(decodeBase64(asBytes(bytes)))))
            parseJson(*text, parsed);

        value = std::move(parsed);
        return value.isVoid() ? juce::Result::fail(notParsedMessage) : juce::Result::ok();
    }
    catch (const std::bad_alloc&)
    {
        return juce::Result::fail(outOfMemoryMessage);
    }
}

juce::Result OXJSONFileHandler::saveEncipheredJSON(const juce::File& target, const juce::var& value,
                                                   const juce::String& keyText, FileAccess access)
{
    const auto text = juce::Base64::toBase64(toJsonText(value));
    // The bytes of the text without its terminating zero, so that only the Base64 characters are
    // encrypted.
    const juce::MemoryBlock bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return writeFileAtomically(target, asBytes(ContentCodec::encrypt(bytes, keyText)), access);
}
} // namespace ostrel
