#include "storage/FileName.h"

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
} // namespace

bool isPlainFileName(const juce::String& name)
{
    // Windows drops dots and spaces at the end of a name, so ".. " is the parent there too.
    if (name.containsOnly(". ") || name.startsWithChar('~') || name.getNumBytesAsUTF8() > maxNameBytes)
        return false;

    for (auto character = name.getCharPointer(); !character.isEmpty(); ++character)
        if (isForbidden(*character))
            return false;

    return true;
}

juce::String makeSafeFileName(const juce::String& text)
{
    juce::String name;
    for (auto character = text.getCharPointer(); !character.isEmpty() && name.getNumBytesAsUTF8() < maxSafeNameBytes;
         ++character)
        name += isForbidden(*character) ? juce::juce_wchar{'_'} : *character;

    if (name.isEmpty() || name.startsWithChar('.') || !isPlainFileName(name))
        return "_" + name;

    return name;
}
} // namespace ostrel
