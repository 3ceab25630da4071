#pragma once

#include <atomic>
#include <utility>

namespace ostrel
{
/** Hands finished values to the audio thread, which never waits, allocates or frees for them.

    Any number of other threads publish; the newest value wins. What the audio thread has let go of is freed by the
    next thread that publishes or collects.
*/
template <typename Value>
class Handover
{
public:
    Handover() = default;

    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;

    /** Not while the audio runs. */
    ~Handover()
    {
        collect();
        delete pending.load();
        delete active;
    }

    /** Not the audio thread. Takes the place of a value that has not been taken yet. */
    void publish(Value value)
    {
        collect();
        delete pending.exchange(new Node{std::move(value)}, std::memory_order_acq_rel);
    }

    /** Not the audio thread. Frees the values that the audio thread has finished with. */
    void collect()
    {
        for (auto* node = retired.exchange(nullptr, std::memory_order_acquire); node != nullptr;)
            delete std::exchange(node, node->nextRetired);
    }

    /** Any thread. Whether a value is waiting to be taken. */
    bool hasPending() const noexcept { return pending.load(std::memory_order_acquire) != nullptr; }

    /** Audio thread, or any while the audio stands still. Makes the waiting value the current one; false if none waits.
     */
    bool take() noexcept
    {
        if (!hasPending())
            return false;

        if (auto* old = std::exchange(active, pending.exchange(nullptr, std::memory_order_acq_rel)))
        {
            old->nextRetired = retired.load(std::memory_order_relaxed);
            while (!retired.compare_exchange_weak(old->nextRetired, old, std::memory_order_release))
                continue;
        }
        return true;
    }

    /** The thread that takes. Null before the first value is taken; valid until the next one is. */
    Value* current() noexcept { return active != nullptr ? &active->value : nullptr; }
    const Value* current() const noexcept { return active != nullptr ? &active->value : nullptr; }

private:
    struct Node
    {
        Value value;
        Node* nextRetired = nullptr;
    };

    std::atomic<Node*> pending{nullptr};
    std::atomic<Node*> retired{nullptr};
    Node* active = nullptr;
};
} // namespace ostrel
