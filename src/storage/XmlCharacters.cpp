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

/** Tells whether places of a document, asked front to back, lie outside comments, CDATA sections and processing
    instructions, where "&#" is only text. Each opening is looked for once in the part of the document that is passed,
    so that all the questions together cost one pass with the standard library's search. */
class Passages
{
public:
    explicit Passages(std::string_view documentToRead) : document(documentToRead) {}

    bool isOutside(std::size_t position)
    {
        while (position >= passedUntil)
        {
            // The passage that opens first after the part known.
            std::size_t first = std::string_view::npos, kind = 0;
            for (std::size_t i = 0; i < kinds.size(); ++i)
            {
                if (nextOpening[i] != std::string_view::npos && (nextOpening[i] < passedUntil || !looked))
                    nextOpening[i] = document.find(kinds[i].first, passedUntil);
                if (nextOpening[i] < first)
                    first = nextOpening[i], kind = i;
            }

            looked = true;
            if (first >= position)
                return true;

            const auto& [opening, closing] = kinds[kind];
            const auto end = document.find(closing, first + opening.size());
            passedUntil = end == std::string_view::npos ? end : end + closing.size();
        }
        return false;
    }

private:
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kinds{
        {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}};

    std::string_view document;

    /** Everything before this is known; it is outside every passage, or npos once one is never closed. */
    std::size_t passedUntil = 0;

    /** Where each kind opens next at or after passedUntil, once looked for; npos when it opens no more. */
    std::array<std::size_t, 3> nextOpening{};
    bool looked = false;
};

/** Where the next reference to a character that XML cannot hold begins, from `from` on, outside comments, CDATA
    sections and processing instructions; npos when there is none. */
std::size_t findForbiddenReference(std::string_view text, std::size_t from, Passages& passages)
{
    for (auto position = text.find("&#", from); position != std::string_view::npos;
         position = text.find("&#", position + 2))
        if (const auto reference = readReference(text.substr(position));
            reference && !isXmlCharacter(reference->first) && passages.isOutside(position))
            return position;

    return std::string_view::npos;
}
} // namespace

namespace
{
/** The first character of the text that XML 1.0 cannot hold, or the text's end. */
juce::String::CharPointerType findFirstOutsideXml(const juce::String& text)
{
    auto position = text.getCharPointer();
    while (!position.isEmpty() && isXmlCharacter(*position))
        ++position;
    return position;
}
} // namespace

bool holdsOnlyXmlCharacters(const juce::String& text)
{
    return findFirstOutsideXml(text).isEmpty();
}

juce::String withXmlCharactersOnly(const juce::String& text)
{
    auto position = findFirstOutsideXml(text);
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
    Passages passages(document);
    auto found = findForbiddenReference(document, 0, passages);
    if (found == std::string_view::npos)
        return std::nullopt;

    std::string mended;
    mended.reserve(document.size());
    std::size_t copied = 0;

    for (; found != std::string_view::npos; found = findForbiddenReference(document, copied, passages))
    {
        mended.append(document.substr(copied, found - copied)).append(replacementInUtf8);
        copied = found + readReference(document.substr(found))->second;
    }

    mended.append(document.substr(copied));
    return mended;
}
} // namespace ostrel
