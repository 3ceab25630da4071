#include "ui/editor/common/PictureRequests.h"

namespace ostrel
{

PictureRequests::PictureRequests(juce::Component& viewToFollow, DecodingRequester::Rank rank)
    : juce::ComponentMovementWatcher(&viewToFollow), view(viewToFollow),
      requester(std::make_shared<DecodingRequester>(rank))
{}

const std::shared_ptr<const DecodingRequester>& PictureRequests::forPaint()
{
    requester->setOnScreen(true);
    return asker;
}

void PictureRequests::componentMovedOrResized(juce::Component& moved, bool wasMoved, bool wasResized)
{
    // A viewport that scrolls moves the view's parent, and one that shrinks may leave the view outside it.
    juce::ComponentMovementWatcher::componentMovedOrResized(moved, wasMoved, wasResized);
    follow();
}

void PictureRequests::follow()
{
    // The view's bounds cut by each parent's, in that parent's space: what of it the window can show.
    auto area = view.getLocalBounds();
    for (const auto* child = &view; !area.isEmpty() && child->getParentComponent() != nullptr;
         child = child->getParentComponent())
    {
        const auto* parent = child->getParentComponent();
        area = parent->getLocalArea(child, area).getIntersection(parent->getLocalBounds());
    }

    requester->setOnScreen(view.isShowing() && !area.isEmpty());
}

} // namespace ostrel
