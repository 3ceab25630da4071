/*
 * Reads render blocks on demand and keeps them in one shared set for each space. The mutex is
 * released during the disk read, so two threads may read the same block at once, and the later one
 * replaces the earlier in the set.
 */
#include "content/library/RenderBlockCache.h"

#include "constants/FileNames.h"
#include "content/records/ItemNames.h"
#include "storage/MessageLog.h"

namespace ostrel
{
std::shared_ptr<const RenderBlock> RenderBlockCache::get(juce::int64 spaceId, juce::int64 playbackSystemId, Part part,
                                                         int sampleRate)
{
    const Blocks::key_type key{playbackSystemId, part, sampleRate};
    std::unique_lock lock(mutex);

    // Taken before the space is looked up: if that is replaced meanwhile, what we read goes into a dropped set.
    const auto blocks = blocksBySpace.try_emplace(spaceId, std::make_shared<Blocks>()).first->second;

    // A missing key gets a null entry here, and a failed read stores null too, so a failure is not
    // remembered and the next call tries the file again.
    if (auto block = (*blocks)[key])
        return block;

    lock.unlock();

    const auto space = spaces.find(spaceId);
    const auto* system = space != nullptr ? space->findPlaybackSystem(playbackSystemId) : nullptr;
    const auto file = system != nullptr ? getFile(*system, part, sampleRate) : juce::File();
    const auto block = readRenderBlock(file);

    // At 96000 Hz, for example, the file is empty and does not exist, so null is returned without
    // a message.
    if (block == nullptr && file.exists())
        appendLogMessage("Could not parse " + file.getFullPathName());

    // Needed even if the set has been dropped, since another call may still hold it.
    lock.lock();
    return (*blocks)[key] = block;
}

void RenderBlockCache::dropSpace(juce::int64 spaceId)
{
    const std::scoped_lock lock(mutex);
    blocksBySpace.erase(spaceId);
}

void RenderBlockCache::clear()
{
    const std::scoped_lock lock(mutex);
    blocksBySpace.clear();
}

juce::File RenderBlockCache::getFile(const PlaybackSystemDescription& system, Part part, int sampleRate)
{
    namespace endings = RenderFileNameParts;

    if (sampleRate != 44100 && sampleRate != 48000)
        return {};

    return getItemFile(system.folder, system.BinFileBaseName
                                          + (part == Part::direct ? endings::direct : endings::diffuse)
                                          + (sampleRate == 44100 ? endings::block44100 : endings::block48000));
}
} // namespace ostrel
