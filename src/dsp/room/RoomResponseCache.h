#pragma once

#include "dsp/render/RenderInputs.h"
#include "dsp/room/RoomSelection.h"

#include <map>
#include <mutex>

namespace ostrel
{

struct RoomResponses;

/** Keeps pre-rendered rooms, so that going back to one costs no rendering. Any thread but the audio thread.

    An entry remembers the blocks that it was rendered from and is found only for those. A render that finishes just
    after its space or profile was replaced therefore cannot bring the old room back.
*/
class RoomResponseCache
{
public:
    struct Key
    {
        RoomSelection selection;
        int order = 3;
        int sampleRate = 48000;

        auto operator<=>(const Key&) const = default;
    };

    /** Null unless responses were stored under this key for the same blocks. */
    std::shared_ptr<const RoomResponses> find(const Key& key, const RenderInputs& inputs) const;

    void store(const Key& key, const RenderInputs& inputs, std::shared_ptr<const RoomResponses> responses);

    /** Forgets a space that was replaced or removed. */
    void dropSpace(std::int64_t spaceId);

    /** Forgets a binaural profile that was replaced or removed. */
    void dropProfile(std::int64_t profileId);

    void clear();

private:
    struct Entry
    {
        RenderInputs::Fingerprint fingerprint;
        std::shared_ptr<const RoomResponses> responses;
    };

    mutable std::mutex mutex;
    std::map<Key, Entry> entries;
};

} // namespace ostrel
