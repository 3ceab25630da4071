#include "storage/XmlCharacters.h"

#include <algorithm>
#include <array>

namespace ostrel
{
namespace
{
constexpr std::string_view replacementInUtf8 = "\xef\xbf\xbd";

/** The character that a reference at the start of `text` names, and its length with "&#" and ';'; nothing when the
    text holds no well-formed reference there. A number of more digits than any character needs names none that XML
    holds, and reads as 0x110000. */
std::optional<std::pair<juce::juce_wchar, std::size_t>> readReference(std::string_view text)
{
    if (!text.starts_with("&#"))
        return std::nullopt;

    const bool hexadecimal = text.size() > 2 && text[2] == 'x';
    std::size_t position = hexadecimal ? 3 : 2;
    const auto firstDigit = position;
    std::uint32_t value = 0;

    for (; position < text.size() && text[position] != ';'; ++position)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(text[position]));
        if (digit < 0 || (!hexadecimal && digit > 9))
            return std::nullopt;

        value = std::min<std::uint32_t>(value * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
    }

    if (position == firstDigit || position == text.size())
        return std::nullopt;

    return std::pair{static_cast<juce::juce_wchar>(value), position + 1};
}

/** Where the next reference to a character that XML cannot hold begins, from `from` on, outside comments, CDATA
    sections and processing instructions; npos when there is none. */
std::size_t findForbiddenReference(std::string_view text, std::size_t from)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> passages{
        {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}};

    for (auto position = text.find_first_of("<&", from); position != std::string_view::npos;
         position = text.find_first_of("<&", position + 1))
    {
        const auto rest = text.substr(position);
        if (rest.front() == '<')
        {
            for (const auto& [opening, closing] : passages)
                if (rest.starts_with(opening))
                {
                    const auto end = text.find(closing, position + opening.size());
                    if (end == std::string_view::npos)
                        return std::string_view::npos;
                    position = end + closing.size() - 1;
                    break;
                }
        }
        else if (const auto reference = readReference(rest); reference && !isXmlCharacter(reference->first))
        {
            return position;
        }
    }
    return std::string_view::npos;
}
} // namespace

juce::String withXmlCharactersOnly(const juce::String& text)
{
    auto position = text.getCharPointer();
    while (!position.isEmpty() && isXmlCharacter(*position))
        ++position;
    if (position.isEmpty())
        return text;

    // Each character that goes takes at most four bytes, and U+FFFD three.
    juce::String mended(text.getCharPointer(), position);
    mended.preallocateBytes(text.getNumBytesAsUTF8() + 1);
    for (; !position.isEmpty(); ++position)
        mended += isXmlCharacter(*position) ? *position : replacementCharacter;
    return mended;
}

std::optional<std::string> withForbiddenReferencesReplaced(std::string_view document)
{
    auto found = findForbiddenReference(document, 0);
    if (found == std::string_view::npos)
        return std::nullopt;

    std::string mended;
    mended.reserve(document.size());
    std::size_t copied = 0;

    for (; found != std::string_view::npos; found = findForbiddenReference(document, copied))
    {
        mended.append(document.substr(copied, found - copied)).append(replacementInUtf8);
        copied = found + readReference(document.substr(found))->second;
    }

    mended.append(document.substr(copied));
    return mended;
}
} // namespace ostrel
