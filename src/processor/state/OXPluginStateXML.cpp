/*
 * Gathers the current preset, both parameter trees and the non-parameter values from the processor
 * into one XML element, and spreads such an element over them again. Restoring works part by part,
 * and a part that is absent leaves its target as it was. Two checks serve callers: holdsState()
 * asks whether there is anything to restore, isValidStateXml() whether the state is complete
 * enough for a preset.
 */
#include "processor/state/OXPluginStateXML.h"

#include "constants/Product.h"
#include "constants/StateKeys.h"
#include "processor/OXPluginProcessorBase.h"

namespace ostrel
{
namespace
{

bool hasStateTag(const juce::XmlElement& element)
{
    // A tag without a colon is compared whole; with one, only the text before it counts, so
    // "PlugInState:x" passes as well.
    return element.getTagName().upToFirstOccurrenceOf(":", false, false) == StateXmlKeys::plugInState.toString();
}

/** The element with its attributes and those of its children. Text between them, which juce refuses, is left out. */
juce::ValueTree toValueTree(const juce::XmlElement& element, const juce::Identifier& type)
{
    juce::ValueTree tree(type);

    // Each value arrives as text, so whoever takes the tree must convert it to the type it needs.
    for (int i = 0; i < element.getNumAttributes(); ++i)
        tree.setProperty(element.getAttributeName(i), element.getAttributeValue(i), nullptr);

    for (const auto* child : element.getChildIterator())
        if (!child->isTextElement())
            tree.appendChild(toValueTree(*child, child->getTagName()), nullptr);

    return tree;
}

/** Invalid when the state has no such child. */
juce::ValueTree findPart(const juce::XmlElement& state, const juce::Identifier& tag)
{
    const auto* child = state.getChildByName(tag);
    return child != nullptr ? toValueTree(*child, tag) : juce::ValueTree();
}

} // namespace

OXPluginStateXML::OXPluginStateXML(OXPluginProcessorBase& owner) : processor(owner) {}

std::unique_ptr<juce::XmlElement> OXPluginStateXML::createStateXml(bool withNonParameterData) const
{
    const auto& presets = processor.getPresetsManager();
    const juce::ValueTree lastPreset{StateXmlKeys::lastPresetInfo,
                                     {{StateXmlKeys::name, presets.getCurrentPresetFile().getFullPathName()},
                                      {StateXmlKeys::edited, presets.isEdited()}}};

    // Without the non-parameter data an empty "NonParData" child is still written. On restore it
    // counts as present, so no value changes but nonParamsDataUpdated() is called all the same.
    const juce::ValueTree state{
        StateXmlKeys::plugInState,
        {{StateXmlKeys::productName, Product::name}, {StateXmlKeys::productVersion, Product::versionCode}},
        {lastPreset, processor.getPublicParameters().copyState(), processor.getPrivateParameters().copyState(),
         withNonParameterData ? processor.getNonParameterDataManager().toValueTree()
                              : juce::ValueTree(StateXmlKeys::nonParData)}};

    return state.createXml();
}

// Must not be called with the presets manager's mutex held, because the last step locks it again;
// loadPreset() lets go of it first.
void OXPluginStateXML::restoreFromXml(const juce::XmlElement& state, bool fromStoredState, bool fromPreset)
{
    if (!hasStateTag(state))
        return;

    if (const auto tree = findPart(state, StateXmlKeys::parameters); tree.isValid())
        processor.getPublicParameters().replaceStateFromTree(tree, !fromStoredState);

    if (const auto tree = findPart(state, StateXmlKeys::privateParameters); tree.isValid())
        processor.getPrivateParameters().replaceStateFromTree(tree, !fromStoredState);

    if (const auto tree = findPart(state, StateXmlKeys::nonParData); tree.isValid())
    {
        // The store is filled before the processor is told, so that its reaction finds the new
        // values.
        processor.getNonParameterDataManager().loadFromValueTree(tree);
        processor.nonParamsDataUpdated(fromStoredState, fromPreset);
    }

    // Last, because each of the steps above marks the preset as edited.
    if (const auto* lastPreset = state.getChildByName(StateXmlKeys::lastPresetInfo))
    {
        const auto path = lastPreset->getStringAttribute(StateXmlKeys::name);
        // A relative path is replaced by an empty one, which stands for no file. savePreset() also
        // writes an empty name, so loading such a preset keeps the index that loadPreset() has
        // just set and takes over only the edited mark.
        processor.getPresetsManager().setCurrentPresetFile(juce::File::isAbsolutePath(path) ? path : juce::String(),
                                                           lastPreset->getBoolAttribute(StateXmlKeys::edited));
    }
}

bool OXPluginStateXML::holdsState(const juce::XmlElement& state)
{
    return hasStateTag(state)
           && std::ranges::any_of(std::array{StateXmlKeys::parameters, StateXmlKeys::privateParameters,
                                             StateXmlKeys::nonParData, StateXmlKeys::lastPresetInfo},
                                  [&](const auto& part) { return state.getChildByName(part) != nullptr; });
}

bool OXPluginStateXML::isValidStateXml(const juce::XmlElement& state) const
{
    // createStateXml() writes Product::name and this compares it with the processor's name, so the
    // two must stay equal or the product's own presets are refused. "NonParData" is not required.
    return hasStateTag(state) && state.getStringAttribute(StateXmlKeys::productName) == processor.getName()
           && state.getChildByName(StateXmlKeys::parameters) != nullptr
           && state.getChildByName(StateXmlKeys::privateParameters) != nullptr;
}

} // namespace ostrel
