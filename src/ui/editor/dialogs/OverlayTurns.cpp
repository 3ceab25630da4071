/*
 * Queues the actions that open overlays: open() runs one or stores it, and each call of
 * openNextWhenFree() releases at most one.
 */
#include "ui/editor/dialogs/OverlayTurns.h"

namespace ostrel
{

OverlayTurns::OverlayTurns(std::vector<const juce::Component*> coveringOverlays) : covers(std::move(coveringOverlays))
{}

void OverlayTurns::open(const juce::Component& overlay, std::function<void()> open)
{
    if (overlay.isVisible() || (waiting.empty() && !isCovered()))
        return open();

    const auto place = std::ranges::find(waiting, &overlay, &Waiting::overlay);
    if (place != waiting.end())
        place->open = std::move(open);
    else
        waiting.push_back({&overlay, std::move(open)});
}

void OverlayTurns::openNextWhenFree()
{
    if (waiting.empty() || isCovered())
        return;

    // Taken off the queue before it runs, since the action may itself call open() and change the
    // queue.
    const auto next = std::move(waiting.front().open);
    waiting.pop_front();
    next();
}

bool OverlayTurns::isCovered() const
{
    return std::ranges::any_of(covers, &juce::Component::isVisible);
}

} // namespace ostrel
