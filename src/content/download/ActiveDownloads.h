#pragma once

#include "content/download/PackageDownload.h"

#include <mutex>

namespace ostrel
{
/** The packages that have been started and not yet removed, one to an ID. Any thread but the audio thread. */
class ActiveDownloads
{
public:
    /** Cancels them all before it waits for any. */
    ~ActiveDownloads();

    /** Null if the ID is taken. The download is registered before it can end. */
    std::shared_ptr<PackageDownload> start(juce::int64 id, eDCType type, const juce::String& link,
                                           ContentDescription description);

    bool contains(juce::int64 id) const;
    std::map<juce::int64, float> getProgress() const;
    bool takeProgressChanged() { return progressChanged.exchange(false); }
    std::vector<DownloadResult> takeResults();
    void remove(juce::int64 id);

private:
    std::atomic<bool> progressChanged = false;
    mutable std::mutex mutex;
    std::map<juce::int64, std::shared_ptr<PackageDownload>> downloads;
};
} // namespace ostrel
