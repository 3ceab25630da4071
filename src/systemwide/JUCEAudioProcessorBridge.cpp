/*
 * Moves sound between the shared block and the subclass. After initialize has opened the block and
 * started processing, each exchange takes the waiting frames from one ring, has them processed and
 * puts them into the other. An atomic flag gates this: it goes up once both start steps have
 * succeeded, and while it is down exchange returns 0 before it touches the block.
 */
#include "systemwide/JUCEAudioProcessorBridge.h"

#include "systemwide/APOLog.h"

namespace ostrel
{
namespace
{
constexpr std::uint32_t stereo = 2;
} // namespace

JUCEAudioProcessorBridge::~JUCEAudioProcessorBridge()
{
    shutdown();
}

bool JUCEAudioProcessorBridge::initialize(double sampleRate)
{
    const auto wholeRate = static_cast<std::uint32_t>(sampleRate);
    bridgeInitialised = false;
    logAPO("JUCEAudioProcessorBridge::initialize - starting (sampleRate=%u, channels=%u)", wholeRate, stereo);

    if (!shared.initialize())
    {
        logAPO("JUCEAudioProcessorBridge::initialize - FAILED to initialize shared processor");
        return false;
    }

    logAPO("JUCEAudioProcessorBridge::initialize - starting processing");

    if (!shared.startProcessing(wholeRate, stereo))
    {
        logAPO("JUCEAudioProcessorBridge::initialize - FAILED to start processing");
        return false;
    }

    bridgeInitialised = true;
    logAPO("JUCEAudioProcessorBridge::initialize - SUCCESS");
    return true;
}

void JUCEAudioProcessorBridge::shutdown()
{
    // The swap makes a second call, such as the destructor's after an explicit shutdown, return
    // without stopping again.
    if (!bridgeInitialised.exchange(false))
        return;

    logAPO("JUCEAudioProcessorBridge::shutdown");
    shared.stopProcessing();
}

size_t JUCEAudioProcessorBridge::exchange() noexcept
{
    if (!bridgeInitialised)
        return 0;

    auto& block = *shared.getBlock();

    // Read once: the other side can change it between a test and a use.
    const std::uint32_t numChannels = block.channels;

    // More than eight channels would reach past the buffer and the ring's slots, so such a count
    // is refused, not clamped.
    if (block.processing == 0 || numChannels == 0 || numChannels > SharedAudioRing::maxChannels)
        return 0;

    const auto space = juce::dsp::AudioBlock<float>(bridgeBuffer).getSubsetChannelBlock(0, numChannels);
    const auto numFrames = block.toProgram.read(space);

    if (numFrames == 0)
        return 0;

    const juce::ScopedNoDenormals noDenormals;
    const auto frames = space.getSubBlock(0, numFrames);
    // Of six channels, two are processed and four go back as read.
    processBridgeBlock(frames.getSubsetChannelBlock(0, std::min(numChannels, stereo)));

    if (block.processing != 0)
        block.toAPO.write(frames);

    return numFrames;
}
} // namespace ostrel
