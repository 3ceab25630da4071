/*
 * Reads files into memory and turns their bytes into text, refusing what is not strictly encoded
 * instead of mending it. A byte-order mark picks the decoder; without one the bytes must be UTF-8.
 * The functions build on each other: readTextFile passes what readSmallFile gave it to decodeText,
 * and changes the caller's text only when both succeed.
 */
#include "storage/TextFile.h"

#include "platform/Files.h"
#include "storage/AtomicWrite.h"
#include "storage/Locations.h"

#include <array>
#include <bit>
#include <utility>

namespace ostrel
{
namespace
{
std::optional<juce::String> decodeUtf16(std::string_view bytes, bool isBigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;

    std::vector<juce::CharPointer_UTF16::CharType> units;
    bool expectsLowSurrogate = false;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
    {
        const auto unit =
            isBigEndian ? juce::ByteOrder::bigEndianShort(&bytes[i]) : juce::ByteOrder::littleEndianShort(&bytes[i]);
        // One comparison refuses both halves of a broken pair: a low surrogate (0xdc00 to 0xdfff)
        // that no high one precedes, and a high one followed by anything else. D83D DE00 passes;
        // DE00 alone does not.
        if (unit == 0 || expectsLowSurrogate != ((unit & 0xfc00) == 0xdc00))
            return std::nullopt;

        expectsLowSurrogate = (unit & 0xfc00) == 0xd800;
        units.push_back(static_cast<juce::CharPointer_UTF16::CharType>(unit));
    }
    // The text ended after a high surrogate, whose other half never came.
    if (expectsLowSurrogate)
        return std::nullopt;

    // The string is built from a bare pointer, so it needs a zero to stop at.
    units.push_back(0);
    return juce::String(juce::CharPointer_UTF16(units.data()));
}

/** Stricter than the framework's test, which lets a character be spelled longer than it must be, zero included. */
bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();)
    {
        const auto lead = static_cast<std::uint8_t>(bytes[i++]);
        // The count of leading one bits is the sequence's length: 0 for ASCII, 2 to 4 for a lead
        // byte. A count of 1 marks a continuation byte, which cannot come first.
        const int length = std::countl_one(lead);
        if (lead == 0 || length == 1 || length > 4)
            return false;
        if (length == 0)
            continue;

        // Keeps the lead byte's payload bits; each further byte adds six. For C3 A9, 0xc3 & 0x1f
        // is 3, and 3 << 6 | 0x29 is 0xe9.
        auto character = static_cast<juce::juce_wchar>(lead & (0x7f >> length));
        for (int read = 1; read < length; ++read, ++i)
        {
            if (i == bytes.size() || (bytes[i] & 0xc0) != 0x80)
                return false;
            character = character << 6 | (bytes[i] & 0x3f);
        }
        // Refuses a spelling longer than needed: C0 80 decodes to 0, which takes one byte, not
        // two.
        if (character > 0x10ffff || std::cmp_not_equal(juce::CharPointer_UTF8::getBytesRequiredFor(character), length))
            return false;
    }
    return true;
}
} // namespace

juce::Result readSmallFile(const juce::File& file, juce::MemoryBlock& bytes, juce::int64 mostBytes)
{
    // Only a regular file is read: opening a pipe that stands in a file's place would wait for ever. The file is
    // looked at as it is opened, and read to the end of what was opened, whatever the name means by then.
    std::string content;
    switch (platform::readRegularFile(toPath(file), mostBytes, content))
    {
        case platform::ReadOutcome::Read:
            bytes.replaceAll(content.data(), content.size());
            return juce::Result::ok();
        case platform::ReadOutcome::NotRegular:
            return juce::Result::fail(fileNotFoundMessage);
        case platform::ReadOutcome::TooLarge:
            return juce::Result::fail(notParsedMessage);
        case platform::ReadOutcome::NotRead:
            break;
    }
    return juce::Result::fail("Could not read " + file.getFullPathName());
}

std::optional<juce::String> decodeText(std::string_view bytes)
{
    // Tested before UTF-8, in which neither 0xfe nor 0xff can occur.
    if (bytes.starts_with("\xfe\xff") || bytes.starts_with("\xff\xfe"))
        return decodeUtf16(bytes.substr(2), bytes.front() == '\xfe');

    if (bytes.starts_with("\xef\xbb\xbf"))
        bytes.remove_prefix(3);

    if (!isUtf8(bytes))
        return std::nullopt;

    return juce::String::fromUTF8(bytes.data(), static_cast<int>(bytes.size()));
}

juce::Result readTextFile(const juce::File& file, juce::String& text, juce::int64 mostBytes)
{
    juce::MemoryBlock bytes;
    if (auto result = readSmallFile(file, bytes, mostBytes); result.failed())
        return result;

    const auto decoded = decodeText(asBytes(bytes));
    if (!decoded)
        return juce::Result::fail(notParsedMessage);

    text = *decoded;
    return juce::Result::ok();
}
} // namespace ostrel
