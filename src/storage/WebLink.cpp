/*
 * Turns text from outside into a percent-encoded http or https address, and hands only such an
 * address to the system to open.
 */
#include "storage/WebLink.h"

namespace ostrel
{

juce::String makeSafeWebLink(const juce::String& link)
{
    const auto address = link.trim();
    if (!address.startsWithIgnoreCase("http://") && !address.startsWithIgnoreCase("https://"))
        return {};

    constexpr std::string_view unsafe = "\"$<>\\^`{|}";
    juce::String safe;
    for (const auto character : address.toStdString())
    {
        const auto byte = static_cast<unsigned char>(character);
        // Works on UTF-8 bytes, so "é" becomes "%C3%A9" and a space "%20". A percent sign passes
        // unchanged, which keeps escapes already in the link from being encoded twice.
        if (byte <= ' ' || byte > '~' || unsafe.find(character) != std::string_view::npos)
            safe << '%' << juce::String::toHexString(byte).toUpperCase().paddedLeft('0', 2);
        else
            safe << character;
    }
    return safe;
}

void openWebLink(const juce::String& link)
{
    if (const auto safe = makeSafeWebLink(link); safe.isNotEmpty())
        juce::Process::openDocument(safe, {});
}

} // namespace ostrel
