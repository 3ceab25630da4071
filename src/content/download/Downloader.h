#pragma once

#include "content/download/StopCheck.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>

namespace ostrel
{
/** Streams one file from an http or https link to disk. It sends no credentials. */
class Downloader
{
public:
    struct Limits
    {
        juce::int64 maxBytes;

        /** How long a server may take to accept the connection, and afterwards send next to nothing. */
        std::chrono::seconds timeOut{30};
    };

    /** `onProgress` is called on the downloading thread after each piece. */
    Downloader(juce::String linkToFetch, Limits transferLimits, std::function<void()> onProgress = {});

    /** Blocks until the transfer has ended. True only if all of it arrived with the status 200 and is in `target`, a
        new file in a folder that exists. */
    bool downloadSync(const juce::File& target, const StopCheck& shouldStop);

    /** Any thread. The reply's HTTP status once its body has begun or the transfer has ended; otherwise 0. */
    int getStatusCode() const noexcept { return statusCode; }

    /** Any thread. From 0 to 1; 0 while the length is unknown. */
    float getProgress() const noexcept { return progress; }

private:
    const juce::String link;
    const Limits limits;
    const std::function<void()> progressCallback;
    std::atomic<int> statusCode = 0;
    std::atomic<float> progress = 0.0f;
};

/** Fetches a picture into `folder` under `name`, at half its size, with the original beside it for the scale 2.
    False if the link is no web address, the transfer fails, or what arrives is no picture. Blocks. */
bool downloadFileSync(const juce::File& folder, const juce::String& link, const juce::String& name,
                      const StopCheck& shouldStop);
} // namespace ostrel
