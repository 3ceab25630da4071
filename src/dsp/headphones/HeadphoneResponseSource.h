#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace ostrel
{
/** The impulse responses of one headphone emulation or compensation. Only their first channel is heard. */
struct HeadphoneResponses
{
    juce::AudioBuffer<float> at44100, at48000;
};

/** What the headphone stages need of the content library. They ask when an id is set and when they are prepared, never
    on the audio thread, so an implementation may take a lock. */
class HeadphoneResponseSource
{
public:
    virtual ~HeadphoneResponseSource() = default;

    /** Null when there is no headphone emulation with this id. */
    virtual std::shared_ptr<const HeadphoneResponses> getHeadphonesResponses(juce::int64 id) const = 0;

    /** Null when there is no compensation with this id. */
    virtual std::shared_ptr<const HeadphoneResponses> getCompensationResponses(juce::int64 id) const = 0;
};
} // namespace ostrel
