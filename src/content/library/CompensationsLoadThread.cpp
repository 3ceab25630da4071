/*
 * Loads one bundle and puts it on the shelf in a single step, either on the caller's thread or in
 * the background. The control mutex orders starts and stops, and a restart waits for the old run
 * to end before it replaces the callback which that run may be using.
 */
#include "content/library/CompensationsLoadThread.h"

#include "content/files/ContentLocations.h"
#include "content/library/CompensationsBundleFile.h"

namespace ostrel
{
namespace
{
/** With any other time-out the framework ends a slow thread by force. */
constexpr int waitForever = -1;

// Only a bundle that is missing or damaged leads on to the next folder; one that reads well but
// holds no entries is taken as it is.
ItemsById<HeadphoneCompensationData> readInstalledBundle()
{
    for (const auto& folder :
         {getUserContentFolder(eDCType::Compensations), getFactoryContentFolder(eDCType::Compensations)})
        if (auto compensations = readCompensationsBundle(folder))
            return std::move(*compensations);

    return {};
}
} // namespace

CompensationsLoadThread::CompensationsLoadThread(Shelf<HeadphoneCompensationData>& shelfToFill)
    : juce::Thread("VeridomeDCLoader::CompensationsLoadThread"), shelf(shelfToFill)
{}

CompensationsLoadThread::~CompensationsLoadThread()
{
    // The thread uses the members, so it must have ended before they are destroyed.
    stop();
}

void CompensationsLoadThread::loadNow()
{
    shelf.setAll(readInstalledBundle());
}

void CompensationsLoadThread::restart(std::function<void(bool)> onFinished)
{
    const std::scoped_lock lock(controlMutex);
    // Locks the same mutex again, which is why that is recursive.
    stop();
    completion = std::move(onFinished);
    startThread(Priority::high);
}

void CompensationsLoadThread::stop()
{
    const std::scoped_lock lock(controlMutex);
    stopThread(waitForever);
}

void CompensationsLoadThread::run()
{
    cleanUserContentFolders(false, eDCType::Compensations);
    auto compensations = readInstalledBundle();

    // The last point at which a stop takes effect; after it the shelf is filled and the callback
    // runs while stop() waits.
    if (threadShouldExit())
        return;

    shelf.setAll(std::move(compensations));

    if (completion)
        completion(true);
}
} // namespace ostrel
