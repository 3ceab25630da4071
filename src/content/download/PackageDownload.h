#pragma once

#include "content/download/DownloadResult.h"
#include "content/download/Downloader.h"
#include "content/records/ContentDescription.h"

#include <optional>
#include <thread>

namespace ostrel
{
/** One package on its way from the server into the user tree, on a thread of its own. Any thread may call. */
class PackageDownload
{
public:
    /** Starts at once. `onProgress` is called on the download's thread. */
    PackageDownload(juce::int64 id, eDCType type, const juce::String& link, ContentDescription description,
                    std::function<void()> onProgress);

    /** Waits until the server has answered or the download has failed, but no longer than `limit`. False if it failed
        without an answer; it then never has a result to take. To be called once. */
    bool awaitStart(std::chrono::milliseconds limit, const StopCheck& shouldStop);

    float getProgress() const noexcept { return downloader.getProgress(); }

    /** The result, once, after awaitStart and when the staging folder is gone. */
    std::optional<DownloadResult> takeResult();

    /** Does not wait. Destruction cancels too, and joins the thread. */
    void cancel() { thread.request_stop(); }

private:
    void run(const ContentDescription& description, const StopCheck& shouldStop);

    Downloader downloader;
    DownloadResult result; ///< The thread's until `finished` is set.
    std::atomic<bool> finished = false;
    std::atomic<bool> owesResult = false;
    std::jthread thread;
};
} // namespace ostrel
