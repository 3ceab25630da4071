/*
 * Opens the shared memory and its mutex, sets the block up where needed, and turns the block's
 * processing flag on and off under the mutex. A successful initialize has to come first, since it
 * makes both the block and the mutex that the later calls lock. Without a block, starting reports
 * failure and stopping does nothing.
 */
#include "systemwide/SharedAudioProcessorApp.h"

#include "platform/InstallationValues.h"
#include "systemwide/APOLog.h"

#include <mutex>

namespace ostrel
{
using Status = platform::SharedMemory::Status;

SharedAudioProcessorApp::~SharedAudioProcessorApp()
{
    stopProcessing();
}

bool SharedAudioProcessorApp::initialize()
{
    const auto names = platform::getSharedAudioNames();
    // The new object is built before the assignment destroys the old one.
    memory = std::make_unique<platform::SharedMemory>(names.block, sizeof(SharedAudioBlock));

    if (memory->getStatus() == Status::CreateFailed)
    {
        logAPO("SharedAudioProcessorApp::Initialize - CreateFileMappingW failed, error: %d", memory->getError());
        return false;
    }

    logAPO(memory->getStatus() == Status::Created
               ? "SharedAudioProcessorApp::Initialize - Created shared memory"
               : "SharedAudioProcessorApp::Initialize - Opened existing shared memory");

    if (memory->getStatus() == Status::MapFailed)
    {
        logAPO("SharedAudioProcessorApp::Initialize - MapViewOfFile failed, error: %d", memory->getError());
        // Makes getBlock return null, so that a later start is refused.
        memory.reset();
        return false;
    }

    initSharedBlock();
    mutex = std::make_unique<platform::NamedMutex>(names.mutex);

    if (!mutex->isValid())
        logAPO("SharedAudioProcessorApp::Initialize - Mutex creation failed, error: %d", mutex->getError());

    logAPO("SharedAudioProcessorApp::Initialize - OK (memory at %p)", memory->getData());
    return true;
}

bool SharedAudioProcessorApp::startProcessing(std::uint32_t sampleRate, std::uint32_t numChannels)
{
    if (getBlock() == nullptr)
    {
        logAPO("SharedAudioProcessorApp::StartProcessing - FAILED (pShared=nullptr)");
        return false;
    }

    {
        // Held while format and indices change together; the inner scope releases it before the
        // log file is written.
        const std::scoped_lock lock(*mutex);
        getBlock()->start(sampleRate, numChannels);
    }

    logAPO("SharedAudioProcessorApp::StartProcessing - OK (sampleRate=%u, channels=%u)", sampleRate, numChannels);
    return true;
}

void SharedAudioProcessorApp::stopProcessing()
{
    if (getBlock() == nullptr)
        return;

    logAPO("SharedAudioProcessorApp::StopProcessing - stopping");
    const std::scoped_lock lock(*mutex);
    // Only the flag changes. Frames still waiting stay in the rings until the next start empties
    // them.
    getBlock()->processing = 0;
}

SharedAudioBlock* SharedAudioProcessorApp::getBlock() const noexcept
{
    return memory != nullptr ? static_cast<SharedAudioBlock*>(memory->getData()) : nullptr;
}

void SharedAudioProcessorApp::initSharedBlock()
{
    // A created block is set up without a look at its magic. An existing one that carries the
    // magic keeps its contents, state words included; any other content is overwritten.
    if (memory->getStatus() == Status::Created)
        logAPO("SharedAudioProcessorApp::Initialize - Initializing structure");
    else if (getBlock()->magic != SharedAudioBlock::expectedMagic)
        logAPO("SharedAudioProcessorApp::Initialize - Invalid magic, reinitializing");
    else
        return;

    getBlock()->initialise();
}
} // namespace ostrel
