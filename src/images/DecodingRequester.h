#pragma once

#include <atomic>
#include <memory>

namespace ostrel
{

/** A view that asks a DecodingThread for pictures, as the thread sees it: whether it is on the screen, and whether the
    user looks at it before all else, as at a preview. The view's thread sets it; the decoding thread reads it. Any
    thread; made by std::make_shared, and held by the view alone, so that its work is dropped when the view goes. */
class DecodingRequester
{
public:
    enum class Rank
    {
        ordinary,
        foremost ///< Served before any ordinary requester, however new the ordinary one's request.
    };

    explicit DecodingRequester(Rank rankOfRequests = Rank::ordinary) noexcept : rank(rankOfRequests) {}

    /** A requester off the screen keeps nothing waiting: its jobs are dropped when the thread comes to them. */
    void setOnScreen(bool isShown) noexcept { onScreen.store(isShown, std::memory_order_relaxed); }
    bool isOnScreen() const noexcept { return onScreen.load(std::memory_order_relaxed); }

    Rank getRank() const noexcept { return rank; }

    /** One request's hold on the work that it asked for: the requester held weakly, or none, for a request that nobody
        withdraws. Any thread. */
    class Interest
    {
    public:
        explicit Interest(const std::shared_ptr<const DecodingRequester>& asker)
            : requester(asker), isAnyones(asker == nullptr)
        {}

        /** True while the requester lasts and is on the screen, and always for a request of none. */
        bool holds() const
        {
            if (isAnyones)
                return true;

            const auto asker = requester.lock();
            return asker != nullptr && asker->isOnScreen();
        }

        /** True for a foremost requester that holds. */
        bool isForemost() const
        {
            const auto asker = requester.lock();
            return asker != nullptr && asker->isOnScreen() && asker->getRank() == Rank::foremost;
        }

        /** True if `asker` made this request; requests of none are all alike. */
        bool isFrom(const std::shared_ptr<const DecodingRequester>& asker) const
        {
            return asker == nullptr ? isAnyones
                                    : !isAnyones && !requester.owner_before(asker) && !asker.owner_before(requester);
        }

    private:
        std::weak_ptr<const DecodingRequester> requester;
        bool isAnyones;
    };

private:
    const Rank rank;
    std::atomic<bool> onScreen = true;
};

} // namespace ostrel
