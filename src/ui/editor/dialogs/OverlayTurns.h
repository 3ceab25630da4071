#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <vector>

namespace ostrel
{

/** Lets the overlays that open by themselves, at moments that the user did not choose, take turns over the editor.

    One that falls due while another overlay covers the editor waits until none does, and those that wait open one at a
    time, in the order in which they fell due. An overlay that the user opens does not wait. Message thread.
*/
class OverlayTurns
{
public:
    /** Whichever of these is visible covers the editor. They outlive this. */
    explicit OverlayTurns(std::vector<const juce::Component*> coveringOverlays);

    /** Runs `open` now when nothing covers the editor and nothing waits, or when the overlay is open already;
        otherwise in its turn. An overlay that waits keeps its place and takes the newer `open`. */
    void open(const juce::Component& overlay, std::function<void()> open);

    /** Opens the first that waits, once nothing covers the editor. For the editor's timer. */
    void openNextWhenFree();

private:
    struct Waiting
    {
        const juce::Component* overlay;
        std::function<void()> open;
    };

    bool isCovered() const;

    std::vector<const juce::Component*> covers;
    std::deque<Waiting> waiting;
};

} // namespace ostrel
