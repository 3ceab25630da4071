/*
 * A map under one mutex, in which each entry holds the fingerprint of its inputs beside the
 * responses. Ownership is shared, so dropping an entry leaves the responses alive for whoever
 * still holds them.
 */
#include "dsp/room/RoomResponseCache.h"

namespace ostrel
{

std::shared_ptr<const RoomResponses> RoomResponseCache::find(const Key& key, const RenderInputs& inputs) const
{
    const std::scoped_lock lock(mutex);
    const auto found = entries.find(key);

    // An entry with another fingerprint counts as missing but stays until it is overwritten or
    // dropped.
    if (found == entries.end() || found->second.fingerprint != inputs.getFingerprint())
        return nullptr;

    return found->second.responses;
}

void RoomResponseCache::store(const Key& key, const RenderInputs& inputs,
                              std::shared_ptr<const RoomResponses> responses)
{
    const std::scoped_lock lock(mutex);
    entries[key] = {inputs.getFingerprint(), std::move(responses)};
}

void RoomResponseCache::dropSpace(std::int64_t spaceId)
{
    const std::scoped_lock lock(mutex);
    // One space can have entries for several profiles, playback systems, orders and rates, so the
    // whole map is searched.
    std::erase_if(entries, [&](const auto& entry) { return entry.first.selection.spaceId == spaceId; });
}

void RoomResponseCache::dropProfile(std::int64_t profileId)
{
    const std::scoped_lock lock(mutex);
    std::erase_if(entries, [&](const auto& entry) { return entry.first.selection.profileId == profileId; });
}

void RoomResponseCache::clear()
{
    const std::scoped_lock lock(mutex);
    entries.clear();
}

} // namespace ostrel
