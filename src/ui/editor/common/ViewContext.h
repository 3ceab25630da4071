#pragma once

#include "content/VeridomeDCLoader.h"
#include "images/MRImagesContainer.h"
#include "processor/VeridomeAudioProcessor.h"
#include "ui/widgets/controls/OXControlsListener.h"

namespace ostrel
{

/** What every view is built with; all of it outlives the views.

    A view reads the processor when it is told to refresh, and changes nothing itself: its controls report to the
    listener, which is the editor. Views live on the message thread.
*/
struct ViewContext
{
    VeridomeAudioProcessor& processor;
    const MRImagesContainer& images; ///< The product's own artwork.
    OXControlsListener& listener;

    VeridomeDCLoader& getLibrary() const { return processor.getContentLibrary(); }
    std::shared_ptr<OXImage> getImage(const char* name) const { return images.getImage(name); }

    /** The id that the processor has stored under one of the selection keys. */
    juce::int64 getSelected(NonParameterKey key) const { return processor.getNonParamValue(key); }

    /** The selected space; null while headphones, nothing, or something that is not installed is selected. */
    std::shared_ptr<const SpaceContentDescription> getPlayingSpace() const
    {
        auto space = getLibrary().getSpace(getSelected(kSelectedEnvironment));
        return space != nullptr && space->isPlayable() ? space : nullptr;
    }

    /** Shows a control in `view`, names it for screen readers and the tooltip line, and has it report. */
    template <typename Control>
    void addControl(juce::Component& view, Control& control, const juce::String& title,
                    const juce::String& tooltip = {}) const
    {
        control.setTitle(title);
        control.setTooltip(tooltip);
        control.addListener(&listener);
        view.addAndMakeVisible(control);
    }
};

} // namespace ostrel
