#pragma once

#include "images/DecodingRequester.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{

/** What a view that draws content pictures asks the image store's decoding thread with. It follows the view onto the
    screen and off it, so that the thread serves the views that show now first and drops the work of those scrolled
    out of sight, hidden or gone (DecodingRequester). Made and used on the message thread, as a member of the view. */
class PictureRequests
{
public:
    /** `rank` foremost for a view that the user looks at before all else while it shows, as at a preview. */
    explicit PictureRequests(juce::Component& viewToFollow,
                             DecodingRequester::Rank rank = DecodingRequester::Rank::ordinary);
    ~PictureRequests();

    PictureRequests(const PictureRequests&) = delete;
    PictureRequests& operator=(const PictureRequests&) = delete;

    juce::Component& getView() const noexcept { return view; }

    /** For a request that the view makes as it paints: a view that paints is wanted on the screen until it leaves. */
    const std::shared_ptr<const DecodingRequester>& forPaint();

private:
    /** Follows the view and each of its parents. */
    class Follower;

    juce::Component& view;
    const std::shared_ptr<DecodingRequester> requester;
    const std::shared_ptr<const DecodingRequester> asker = requester;

    /** From the view's first paint on: before it, the view has asked for nothing. A library's hundreds of tiles would
        otherwise each listen to the whole chain of parents up to the window, and the window's opening, its moves and
        its focus would tell each of them, most of which have never shown. */
    std::unique_ptr<Follower> follower;
};

} // namespace ostrel
