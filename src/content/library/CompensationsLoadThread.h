#pragma once

#include "content/library/Shelf.h"

#include <functional>

namespace ostrel
{
/** Fills the shelf of compensations from the user's bundle or, where that is missing or damaged, from the factory's. */
class CompensationsLoadThread final : private juce::Thread
{
public:
    explicit CompensationsLoadThread(Shelf<HeadphoneCompensationData>& shelfToFill);
    ~CompensationsLoadThread() override;

    /** On the caller's thread. */
    void loadNow();

    /** Stops a load that is under way and starts another, which ends by calling `onFinished(true)`. */
    void restart(std::function<void(bool)> onFinished);

    /** Returns when no load runs. One that was stopped in time changes nothing and reports nothing. */
    void stop();

private:
    void run() override;

    Shelf<HeadphoneCompensationData>& shelf;
    std::recursive_mutex controlMutex;
    std::function<void(bool)> completion;
};
} // namespace ostrel
