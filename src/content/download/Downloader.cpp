/*
 * Streams a link into a file through a CurlRequest and builds the picture download on top of that.
 * For each piece that arrives, the callback in downloadSync checks status and size, updates the
 * progress and writes; false from it ends the transfer. Status and progress are atomics, so other
 * threads can read them meanwhile.
 */
#include "content/download/Downloader.h"

#include "content/download/CurlRequest.h"
#include "images/ImageFiles.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{
constexpr int statusOk = 200;
constexpr long maxRedirects = 10;
constexpr long slowestBytesPerSecond = 256;
constexpr juce::int64 maxPictureBytes = 32 * 1024 * 1024;

void configure(CURL* handle, const Downloader::Limits& limits)
{
    const auto seconds = static_cast<long>(limits.timeOut.count());

    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, seconds);
    // The transfer as a whole has no time limit: it ends if it stays below 256 bytes a second for
    // this long, while a slow but steady one may run on.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, slowestBytesPerSecond);
}

/** Negative if the server has announced none. */
juce::int64 getAnnouncedLength(CURL* handle)
{
    curl_off_t length = -1;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
}
} // namespace

Downloader::Downloader(juce::String linkToFetch, Limits transferLimits, std::function<void()> onProgress)
    : link(std::move(linkToFetch)), limits(transferLimits), progressCallback(std::move(onProgress))
{}

bool Downloader::downloadSync(const juce::File& target, const StopCheck& shouldStop)
{
    // FileOutputStream appends to a file that exists, and its position serves below as the count
    // of bytes received, so the target has to be new.
    juce::FileOutputStream file(target);

    if (file.failedToOpen())
        return false;

    CurlRequest request;
    configure(request.getHandle(), limits);

    const auto receive = [&](std::string_view bytes)
    {
        const auto announced = getAnnouncedLength(request.getHandle());
        const auto received = file.getPosition() + std::ssize(bytes);
        statusCode = request.getStatus();

        // The announced length can refuse a file at its first piece. The received count covers a
        // server that announces none, where the length is -1.
        if (statusCode != statusOk || std::max<juce::int64>(announced, received) > limits.maxBytes)
            return false;

        // With 4096 of 16384 announced bytes this gives 0.25.
        if (announced >= received)
            progress = static_cast<float>(received) / static_cast<float>(announced);

        if (progressCallback)
            progressCallback();

        return file.write(bytes.data(), bytes.size());
    };

    // libcurl reports a body that falls short of its announced length as an error.
    const auto outcome = request.perform(link.replace(" ", "%20").toStdString(), receive, shouldStop);
    // Read again because a reply without a body never reaches the callback.
    statusCode = request.getStatus();
    file.flush();

    return outcome == CURLE_OK && statusCode == statusOk && file.getStatus().wasOk();
}

bool downloadFileSync(const juce::File& folder, const juce::String& link, const juce::String& name,
                      const StopCheck& shouldStop)
{
    const auto target = getChildOrNothing(folder, name);

    if (juce::URL::isProbablyAWebsiteURL(link) && folder.createDirectory().wasOk()
        && Downloader(link, {maxPictureBytes}).downloadSync(target, shouldStop) && splitIntoScales(target))
        return true;

    target.deleteFile();
    return false;
}
} // namespace ostrel
