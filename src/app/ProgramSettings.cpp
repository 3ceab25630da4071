/*
 * Loads and saves one XML file whose root holds the window's place and the processor's state as
 * attributes, and the audio set-up as an optional child. Loading starts from empty settings and
 * fills in what the file offers, so a missing file still gives a usable result.
 */
#include "app/ProgramSettings.h"

#include "constants/Product.h"
#include "storage/UnreadableFile.h"
#include "storage/Xml.h"

namespace ostrel
{
namespace
{
// Saving and loading share these names. With another root tag, files already written would be put
// aside; with another key for the place, it would read as empty.
constexpr auto rootTag = "ProgramSettings";
constexpr auto windowPlaceKey = "windowPlace", processorStateKey = "processorState";

/** The file's own names, and those that the framework's device manager writes into the audio set-up. */
const XmlVocabulary& getSettingsVocabulary()
{
    static const XmlVocabulary vocabulary(
        {.elements = {rootTag, "DEVICESETUP", "MIDIINPUT"},
         .attributes = {windowPlaceKey, processorStateKey, "deviceType", "audioDeviceName", "audioOutputDeviceName",
                        "audioInputDeviceName", "audioDeviceRate", "audioDeviceBufferSize", "audioDeviceInChans",
                        "audioDeviceOutChans", "defaultMidiOutput", "defaultMidiOutputDevice", "name", "identifier"}});
    return vocabulary;
}

juce::File getSettingsFile()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile(Product::maker)
        .getChildFile(juce::String(Product::name) + ".settings");
}
} // namespace

ProgramSettings ProgramSettings::load()
{
    ProgramSettings settings;
    const auto file = getSettingsFile();
    const UnreadableFile found(file);
    const auto root = loadXmlFile(file, getSettingsVocabulary());

    // Only the program writes this file, and one program runs at a time.
    if (root == nullptr || !root->hasTagName(rootTag))
        found.keepAside();
    else
    {
        // save adds no other child, so the first one is the set-up. It is copied because the root
        // is gone when load returns.
        if (const auto* setup = root->getFirstChildElement())
            settings.audioSetup = std::make_unique<juce::XmlElement>(*setup);

        settings.windowPlace = root->getStringAttribute(windowPlaceKey);
    }

    return settings;
}

void ProgramSettings::save() const
{
    juce::XmlElement root(rootTag);
    root.setAttribute(windowPlaceKey, windowPlace);
    root.setAttribute(processorStateKey, processorState.toBase64Encoding());

    // The root takes ownership of its child, so it gets a copy and these settings keep theirs.
    if (audioSetup != nullptr)
        root.addChildElement(new juce::XmlElement(*audioSetup));

    saveXmlFile(getSettingsFile(), root);
}
} // namespace ostrel
