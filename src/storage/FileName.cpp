#include "storage/FileName.h"

#include <algorithm>

namespace ostrel
{
namespace
{
constexpr std::size_t maxNameBytes = 255;
constexpr std::size_t maxSafeNameBytes = 200;

bool isForbidden(juce::juce_wchar character)
{
    return character < ' ' || character == '/' || character == '\\' || character == ':';
}

juce::String replaceBytesAbove127(const juce::String& text)
{
    auto bytes = text.toStdString();
    std::replace_if(
        bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) > 127; }, '_');
    return bytes;
}
} // namespace

bool isValidUTF8(const juce::String& text)
{
    // The length must be exact: with more, the check itself reads past the end of a cut character.
    return juce::CharPointer_UTF8::isValidString(text.toRawUTF8(), static_cast<int>(text.getNumBytesAsUTF8()));
}

bool isPlainFileName(const juce::String& name)
{
    // Windows drops dots and spaces at the end of a name, so ".. " is the parent there too.
    if (!isValidUTF8(name) || name.containsOnly(". ") || name.startsWithChar('~')
        || name.getNumBytesAsUTF8() > maxNameBytes)
        return false;

    for (auto character = name.getCharPointer(); !character.isEmpty(); ++character)
        if (isForbidden(*character))
            return false;

    return true;
}

juce::String makeSafeFileName(const juce::String& text)
{
    const auto readable = isValidUTF8(text) ? text : replaceBytesAbove127(text);
    juce::String name;
    for (auto character = readable.getCharPointer();
         !character.isEmpty() && name.getNumBytesAsUTF8() < maxSafeNameBytes; ++character)
        name += isForbidden(*character) ? juce::juce_wchar{'_'} : *character;

    if (name.isEmpty() || name.startsWithChar('.') || !isPlainFileName(name))
        return "_" + name;

    return name;
}
} // namespace ostrel
