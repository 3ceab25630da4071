#pragma once

#include "content/download/DownloadResult.h"
#include "content/download/PreviewsUpdate.h"
#include "content/download/StopCheck.h"

#include <map>
#include <memory>
#include <vector>

namespace ostrel
{
class ActiveDownloads;

/** The download manager: fetches and installs packages, previews and news into the user tree.

    Whatever it installs is built aside, checked, and then swapped in, so that a failure or a crash leaves the old
   state. Only http and https links are fetched. Any thread but the audio thread may call.
*/
class VeridomeDCParserDownloader
{
public:
    /** Touches no file and starts no thread. */
    VeridomeDCParserDownloader();

    /** Cancels the downloads and joins their threads. */
    ~VeridomeDCParserDownloader();

    // Packages: each is fetched and installed on a thread of its own.

    /** Returns 0, or -1 with the reason added to `errors`. Waits up to half a second to hear whether the server can be
        reached, unless `shouldStop` ends the wait; a later failure arrives as a result. `description` must be the
        backend's record of the kind `type`. */
    int startDownload(
        juce::int64 id, eDCType type, const juce::String& link, juce::StringArray& errors,
        ContentDescription description, const StopCheck& shouldStop = [] { return false; });

    /** True from startDownload until removeDownload. */
    bool isDownloading(juce::int64 id) const;

    /** By ID, the fraction that has arrived, from 0 to 1; 0 while the length is unknown. */
    std::map<juce::int64, float> getDownloadProgress() const;

    /** True once after any download has made progress. */
    bool takeProgressChanged();

    /** The results that have not been taken yet, in order of ID. Each download stays until removeDownload. */
    std::vector<DownloadResult> takeResults();

    /** Forgets a download, so that its ID may be downloaded again. One that still runs is cancelled. */
    void removeDownload(juce::int64 id);

    // The start-up routine's steps: they block while pictures are fetched.

    /** Gives every listed item that is not on disk in this version a preview folder, and the others their `Sort`. */
    PreviewsUpdate updateSpacePreviews(const std::vector<SpaceContentDescription>& listed, const StopCheck& shouldStop);
    PreviewsUpdate updateHeadphonePreviews(const std::vector<HeadphonesContentDescription>& listed,
                                           const StopCheck& shouldStop);

    /** Stores the backend's news item with its picture; it stays read if it is the one that was read. If the picture
        does not arrive, returns false and the stored item stays. */
    bool updateNews(const NewsDescription& news, const StopCheck& shouldStop);

    /** Replaces the stored ads by a catalogue whose `img` are links. A picture that does not arrive is done without;
        when stopped, returns false and the stored ads stay. */
    bool updateAds(AdsDescription catalogue, const StopCheck& shouldStop);

    /** True unless the user tree holds a compensation bundle of this version or a later one. */
    static bool isNewerThanStoredBundle(const HeadphoneCompensationBundleDescription& bundle);

private:
    const std::unique_ptr<ActiveDownloads> downloads;
};

} // namespace ostrel
