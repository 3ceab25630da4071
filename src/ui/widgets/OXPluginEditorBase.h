#pragma once

#include "images/MRImagesContainer.h"
#include "processor/OXPluginProcessorBase.h"
#include "ui/widgets/controls/OXControlsListener.h"
#include "ui/widgets/focus/KeyboardFocusKeeper.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

namespace ostrel
{

/** What an editor needs before it has any view: the pictures, one parent for all views, and word of every parameter
    that changed. The derived editor starts the timer. Message thread. */
class OXPluginEditorBase : public juce::AudioProcessorEditor, public OXControlsListener, public juce::Timer
{
public:
    /** The processor outlives the editor. */
    explicit OXPluginEditorBase(OXPluginProcessorBase& owner);

    /** Reports each parameter that changed since the last call once: the public ones, then the private ones, each in
        the order of their indices. An override calls this first. */
    void timerCallback() override;

protected:
    /** Gives the editor the size for which it is laid out, and keeps its position. */
    void setDesignBounds(juce::Rectangle<int> bounds);

    virtual void parameterChanged(ParameterIndex index) = 0;
    virtual void privateParameterChanged(ParameterIndex index) = 0;

    /** Holds every embedded picture. */
    MRImagesContainer images;

    /** The derived editor sizes it, shows it and adds every view to it. */
    OXComponentWithBackgroundImg content;

private:
    OXPluginProcessorBase& processorBase;
    KeyboardFocusKeeper focusKeeper{*this};
};

} // namespace ostrel
