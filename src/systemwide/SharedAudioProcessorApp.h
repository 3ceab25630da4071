#pragma once

#include "platform/NamedMutex.h"
#include "platform/SharedMemory.h"
#include "systemwide/SharedAudioBlock.h"

#include <memory>

namespace ostrel
{
/** The program's hold on the shared block and its mutex. Every step goes into the APO log. Not the audio thread. */
class SharedAudioProcessorApp
{
public:
    /** Stops processing and lets go; the block itself stays for the APO. */
    ~SharedAudioProcessorApp();

    /** Opens or creates the block in place of any held before, and initialises it unless it has the magic already.
        A missing mutex is no failure. */
    bool initialize();

    /** Discards what waits in the rings and tells the APO to deliver this format. False without a block. */
    bool startProcessing(std::uint32_t sampleRate, std::uint32_t numChannels);

    /** Tells the APO that nobody takes its frames. */
    void stopProcessing();

    /** Any thread. Null until `initialize` has succeeded. */
    SharedAudioBlock* getBlock() const noexcept;

private:
    void initSharedBlock();

    std::unique_ptr<platform::SharedMemory> memory;
    std::unique_ptr<platform::NamedMutex> mutex;
};
} // namespace ostrel
