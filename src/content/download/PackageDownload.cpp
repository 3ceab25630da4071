/*
 * Runs the download and installation of one package on its own thread and hands the outcome to
 * other threads through two flags. The thread completes the result before it sets finished;
 * awaitStart decides whether a result is owed, and takeResult gives it out when both flags are
 * set.
 */
#include "content/download/PackageDownload.h"

#include "content/download/Archive.h"
#include "content/download/PackageInstaller.h"

namespace ostrel
{
PackageDownload::PackageDownload(juce::int64 id, eDCType type, const juce::String& link, ContentDescription description,
                                 std::function<void()> onProgress)
    : downloader(link, {maxPackageBytes}, std::move(onProgress)), result{id, type}
{
    // The thread is the last member declared, so destruction joins it before the members that it
    // uses go.
    thread = std::jthread(
        [this, record = std::move(description)](const std::stop_token& stop)
        {
            juce::Thread::setCurrentThreadName("Downloader");
            run(record, [&stop] { return stop.stop_requested(); });
            finished = true;
        });
}

bool PackageDownload::awaitStart(std::chrono::milliseconds limit, const StopCheck& shouldStop)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;

    while (!finished && downloader.getStatusCode() == 0 && std::chrono::steady_clock::now() < deadline && !shouldStop())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // A download still running at the deadline counts as started; one that has finished with
    // status 0 does not.
    const bool hasStarted = !finished || downloader.getStatusCode() != 0;
    owesResult = hasStarted;
    return hasStarted;
}

std::optional<DownloadResult> PackageDownload::takeResult()
{
    // The order matters: the exchange would use up the claim of a download that is still running.
    return finished && owesResult.exchange(false) ? std::optional(result) : std::nullopt;
}

void PackageDownload::run(const ContentDescription& description, const StopCheck& shouldStop)
{
    const PackageInstaller installer(result.type, description);

    if (downloader.downloadSync(installer.getArchiveFile(), shouldStop))
        installer.installDownloadedItem(result, shouldStop);

    result.statusCode = downloader.getStatusCode();
}
} // namespace ostrel
