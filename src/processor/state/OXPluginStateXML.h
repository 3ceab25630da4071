#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ostrel
{

class OXPluginProcessorBase;

/** The processor's whole state as one "PlugInState" element, for the host, the state file and the presets.
    Any thread but the audio thread.
*/
class OXPluginStateXML
{
public:
    explicit OXPluginStateXML(OXPluginProcessorBase& owner);

    /** The current preset, both parameter trees and "NonParData", which is empty without withNonParameterData. */
    std::unique_ptr<juce::XmlElement> createStateXml(bool withNonParameterData) const;

    /** Applies those of the four parts that the element has. An element of another tag changes nothing.
        Only a stored state changes "Plugin State".
    */
    void restoreFromXml(const juce::XmlElement& state, bool fromStoredState, bool fromPreset);

    /** Whether restoreFromXml() would restore anything from the element: whether it has the state's tag and at least
        one of its four parts. */
    static bool holdsState(const juce::XmlElement& state);

    /** Whether the element is a state of this product with both parameter trees. */
    bool isValidStateXml(const juce::XmlElement& state) const;

private:
    OXPluginProcessorBase& processor;
};

} // namespace ostrel
