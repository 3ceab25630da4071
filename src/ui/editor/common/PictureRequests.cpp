#include "ui/editor/common/PictureRequests.h"

#include <algorithm>
#include <vector>

namespace ostrel
{

/** Listens to the view and to each of its parents up to its window. It asks the window system nothing: the state of a
    window there, as whether it is minimised, costs a trip to the display's server, which each painted view would make
    at each move of any of its parents, the window's opening among them. */
class PictureRequests::Follower : private juce::ComponentListener
{
public:
    Follower(juce::Component& viewToFollow, DecodingRequester& requesterToSet)
        : view(viewToFollow), requester(requesterToSet)
    {
        listen();
    }

    ~Follower() override
    {
        for (auto& component : chain)
            if (component != nullptr)
                component->removeComponentListener(this);
    }

    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;

private:
    using Chain = std::vector<juce::Component::SafePointer<juce::Component>>;

    // A viewport that scrolls moves the view's parent, and one that shrinks may leave the view outside it.
    void componentMovedOrResized(juce::Component&, bool, bool) override { follow(); }
    void componentVisibilityChanged(juce::Component&) override { follow(); }

    void componentParentHierarchyChanged(juce::Component&) override
    {
        listen();
        follow();
    }

    /** Listens to the chain as it is now. A component that stays in it keeps its listener, as the one whose
        listeners are being called may be. */
    void listen()
    {
        Chain now;
        for (auto* component = &view; component != nullptr; component = component->getParentComponent())
            now.emplace_back(component);

        const auto holds = [](const Chain& components, const juce::Component* component)
        { return std::ranges::any_of(components, [&](const auto& held) { return held == component; }); };

        for (auto& component : chain)
            if (component != nullptr && !holds(now, component))
                component->removeComponentListener(this);

        for (auto& component : now)
            if (!holds(chain, component))
                component->addComponentListener(this);

        chain = std::move(now);
    }

    /** Whether any of the view lies inside its parents, which all show, in a window on the screen. */
    void follow()
    {
        // The view's bounds cut by each parent's, in that parent's space: what of it the window can show.
        auto area = view.getLocalBounds();
        const juce::Component* top = &view;
        auto shows = view.isVisible();

        for (; shows && !area.isEmpty() && top->getParentComponent() != nullptr; top = top->getParentComponent())
        {
            const auto* parent = top->getParentComponent();
            shows = parent->isVisible();
            area = parent->getLocalArea(top, area).getIntersection(parent->getLocalBounds());
        }

        requester.setOnScreen(shows && !area.isEmpty() && top->isOnDesktop());
    }

    juce::Component& view;
    DecodingRequester& requester;
    Chain chain; ///< Listened to, from the view up.
};

PictureRequests::PictureRequests(juce::Component& viewToFollow, DecodingRequester::Rank rank)
    : view(viewToFollow), requester(std::make_shared<DecodingRequester>(rank))
{}

PictureRequests::~PictureRequests() = default;

const std::shared_ptr<const DecodingRequester>& PictureRequests::forPaint()
{
    if (follower == nullptr)
        follower = std::make_unique<Follower>(view, *requester);

    requester->setOnScreen(true);
    return asker;
}

} // namespace ostrel
