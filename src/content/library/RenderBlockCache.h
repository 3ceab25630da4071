#pragma once

#include "content/library/Shelf.h"

#include <tuple>

namespace ostrel
{
/** The encoder blocks of the spaces on a shelf, each read when it is first played. Any thread but the audio thread. */
class RenderBlockCache
{
public:
    enum class Part
    {
        direct,
        diffuse
    };

    explicit RenderBlockCache(const Shelf<SpaceContentDescription>& spacesToServe) : spaces(spacesToServe) {}

    /** Null for an unknown space or playback system, a missing or damaged file, or a rate that has no files. */
    std::shared_ptr<const RenderBlock> get(juce::int64 spaceId, juce::int64 playbackSystemId, Part part,
                                           int sampleRate);

    /** To be called after the shelf has changed; a read that is under way then leaves nothing behind either. */
    void dropSpace(juce::int64 spaceId);
    void clear();

    /** The render file of a part at 44100 or 48000 Hz; an empty file for any other rate. */
    static juce::File getFile(const PlaybackSystemDescription& system, Part part, int sampleRate);

private:
    using Blocks = std::map<std::tuple<juce::int64, Part, int>, std::shared_ptr<const RenderBlock>>;

    const Shelf<SpaceContentDescription>& spaces;
    std::mutex mutex;
    std::map<juce::int64, std::shared_ptr<Blocks>> blocksBySpace;
};
} // namespace ostrel
