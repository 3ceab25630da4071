/*
 * Registers the embedded pictures while the base is built, before a derived constructor's body
 * runs, and on each timer tick hands the changed parameters to the public or the private handler.
 */
#include "ui/widgets/OXPluginEditorBase.h"

namespace ostrel
{

OXPluginEditorBase::OXPluginEditorBase(OXPluginProcessorBase& owner) : AudioProcessorEditor(owner), processorBase(owner)
{
    images.registerEmbeddedSvgs();
}

void OXPluginEditorBase::setDesignBounds(juce::Rectangle<int> bounds)
{
    setSize(bounds.getWidth(), bounds.getHeight());
}

void OXPluginEditorBase::timerCallback()
{
    processorBase.takeParameterChanges(
        [this](ParameterIndex index)
        {
            if (isPublicParameter(index))
                parameterChanged(index);
            else
                privateParameterChanged(index);
        });
}

} // namespace ostrel
