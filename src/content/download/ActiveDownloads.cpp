/*
 * Keeps the started downloads in a map by ID, behind one mutex that the methods here take and the
 * destructor does not. A finished download goes on holding its ID until remove is called, even
 * after takeResults has handed out its result.
 */
#include "content/download/ActiveDownloads.h"

namespace ostrel
{
ActiveDownloads::~ActiveDownloads()
{
    for (const auto& [id, download] : downloads)
        download->cancel();
}

std::shared_ptr<PackageDownload> ActiveDownloads::start(juce::int64 id, eDCType type, const juce::String& link,
                                                        ContentDescription description)
{
    const std::scoped_lock lock(mutex);

    if (downloads.contains(id))
        return nullptr;

    // Runs on the download's thread and takes no lock, so a report of progress never waits for the
    // mutex.
    const auto onProgress = [this] { progressChanged = true; };
    return downloads[id] = std::make_shared<PackageDownload>(id, type, link, std::move(description), onProgress);
}

bool ActiveDownloads::contains(juce::int64 id) const
{
    const std::scoped_lock lock(mutex);
    return downloads.contains(id);
}

std::map<juce::int64, float> ActiveDownloads::getProgress() const
{
    const std::scoped_lock lock(mutex);
    std::map<juce::int64, float> progress;

    for (const auto& [id, download] : downloads)
        progress[id] = download->getProgress();

    return progress;
}

std::vector<DownloadResult> ActiveDownloads::takeResults()
{
    const std::scoped_lock lock(mutex);
    std::vector<DownloadResult> results;

    for (const auto& [id, download] : downloads)
        if (auto result = download->takeResult())
            results.push_back(std::move(*result));

    return results;
}

void ActiveDownloads::remove(juce::int64 id)
{
    std::unique_lock lock(mutex);
    // The entry moves into a local, so the map gives up the ID under the lock and the entry is
    // destroyed after it. An unknown ID yields an empty one.
    const auto removed = downloads.extract(id);

    // Its thread is joined on return, which must hold up no other caller.
    lock.unlock();
}
} // namespace ostrel
