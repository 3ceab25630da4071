#pragma once

#include "tests/dsp/StageSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Playing audio through a processor as a host does, be it the hosted plug-in or one of the test's own process.

namespace ostrel::test
{

/** Releases the processor and prepares it anew. The default block size covers `randomLengths`. */
void prepare(juce::AudioProcessor& processor, double sampleRate, int maxBlockSize = 1024);

/** Returns what the processor makes of the audio. */
Audio play(juce::AudioProcessor& processor, Audio audio, int blockLength = randomLengths);

/** Plays a loop until it is heard and no longer changes, so that all that was requested has loaded and faded in; then
    plays silence until the tail has died. Throws if the sound never settles.
*/
void playUntilSteady(juce::AudioProcessor& processor);

} // namespace ostrel::test
