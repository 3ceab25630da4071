#pragma once

#include "images/DecodingRequester.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** What a view that draws content pictures asks the image store's decoding thread with. It follows the view onto the
    screen and off it, so that the thread serves the views that show now first and drops the work of those scrolled
    out of sight, hidden or gone (DecodingRequester). Made and used on the message thread, as a member of the view. */
class PictureRequests : private juce::ComponentMovementWatcher
{
public:
    /** `rank` foremost for a view that the user looks at before all else while it shows, as at a preview. */
    explicit PictureRequests(juce::Component& viewToFollow,
                             DecodingRequester::Rank rank = DecodingRequester::Rank::ordinary);

    juce::Component& getView() const noexcept { return view; }

    /** For a request that the view makes as it paints: a view that paints is wanted on the screen until it leaves. */
    const std::shared_ptr<const DecodingRequester>& forPaint();

private:
    void componentMovedOrResized(juce::Component& moved, bool wasMoved, bool wasResized) override;
    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override { follow(); }
    void componentVisibilityChanged() override { follow(); }
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    /** Whether any of the view lies inside its parents and their window, which shows. */
    void follow();

    juce::Component& view;
    const std::shared_ptr<DecodingRequester> requester;
    const std::shared_ptr<const DecodingRequester> asker = requester;
};

} // namespace ostrel
