/*
 * Reads the sample and decoder files that belong to a description and attaches them to its entry.
 * The paths are formed from the description's folder, its base name and an ending for each sample
 * rate. Both rates are read into local objects and moved into the entry only once both have
 * succeeded, so a failure leaves the entry as it was.
 */
#include "content/library/ContentEntries.h"

#include "constants/FileNames.h"
#include "content/records/ItemNames.h"
#include "dsp/headphones/ConvolutionDSPBase.h"
#include "dsp/render/RenderBlock.h"

namespace ostrel
{
namespace
{
/** Many times the largest room; a bound on what a stray file can make us allocate. */
constexpr juce::int64 maxRenderFileSize = 512 * 1024 * 1024;

template <typename Description>
juce::File getDataFile(const Description& description, const char* ending)
{
    return getItemFile(description.folder, description.BinFileBaseName + ending);
}

template <typename Entry>
bool loadResponsesOf(Entry& entry)
{
    // Filled while no one else can see it, as the entry's own pointer is to const data.
    auto responses = std::make_shared<HeadphoneResponses>();
    const auto read = [&entry](const char* ending, juce::AudioBuffer<float>& buffer)
    { return ConvolutionDSPBase::readAudioFile(getDataFile(entry.description, ending), buffer); };

    if (!read(RenderFileNameParts::response44100, responses->at44100)
        || !read(RenderFileNameParts::response48000, responses->at48000))
        return false;

    entry.responses = std::move(responses);
    return true;
}
} // namespace

bool HeadphonesData::loadImpulseResponses()
{
    return loadResponsesOf(*this);
}

bool HeadphoneCompensationData::loadImpulseResponses()
{
    return loadResponsesOf(*this);
}

bool BinauralProfileData::loadDecoderBlocks()
{
    auto at44100 = readRenderBlock(getDataFile(description, RenderFileNameParts::block44100));
    auto at48000 = readRenderBlock(getDataFile(description, RenderFileNameParts::block48000));

    if (at44100 == nullptr || at48000 == nullptr)
        return false;

    decoder44100 = std::move(at44100);
    decoder48000 = std::move(at48000);
    return true;
}

std::shared_ptr<const RenderBlock> readRenderBlock(const juce::File& file)
{
    const auto size = file.getSize();
    juce::MemoryBlock bytes;

    // The size of a missing file is also 0, so it ends here like an empty one. The bound is
    // checked before loading, because the whole file goes into memory at once.
    if (size == 0 || size > maxRenderFileSize || !file.loadFileAsData(bytes))
        return nullptr;

    return RenderBlock::fromBytes(bytes.getData(), bytes.getSize());
}
} // namespace ostrel
