#pragma once

#include "storage/AtomicWrite.h"
#include "storage/ContentCodec.h"

#include <juce_core/juce_core.h>

namespace ostrel
{
/** Loads and saves JSON files, plain or enciphered, and is the base of objects that live in one.

    The static operations run on any thread. Saves are atomic, and need the file's folder to exist.
*/
class OXJSONFileHandler
{
public:
    explicit OXJSONFileHandler(juce::File fileToUse) : file(std::move(fileToUse)) {}
    virtual ~OXJSONFileHandler() = default;

    virtual void load() = 0;
    virtual void save() = 0;

    /** A failure ("File not found", or what the parser has to say) leaves the value as it was. */
    static juce::Result loadJSONIfExists(const juce::File& source, juce::var& value);

    static juce::Result writeVarToFile(const juce::File& target, const juce::var& value);

    /** "File not found" and "Could not decode." leave the value as it was; "Couldn't parse the file." leaves it void.
     */
    static juce::Result loadEncipheredJSON(const juce::File& source, juce::var& value,
                                           const juce::String& keyText = ContentCodec::getKeyText());

    static juce::Result saveEncipheredJSON(const juce::File& target, const juce::var& value,
                                           const juce::String& keyText = ContentCodec::getKeyText(),
                                           FileAccess access = FileAccess::Default);

protected:
    const juce::File file;
};
} // namespace ostrel
