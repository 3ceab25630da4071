/*
 * Starts and tracks package downloads, and brings previews, news and ads into the user tree.
 * Packages are left to ActiveDownloads, which keeps them by ID: startDownload adds an entry,
 * progress and results are polled, and removeDownload has to free the ID. News and ads are fetched
 * on the caller's thread into a staging folder, and UserTreeLock is taken only once the network is
 * done with, so that no other holder waits for a server.
 */
#include "content/VeridomeDCParserDownloader.h"

#include "constants/FileNames.h"
#include "content/download/ActiveDownloads.h"
#include "content/download/PackageInstaller.h"
#include "content/download/PreviewUpdater.h"
#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "content/files/UserTreeLock.h"
#include "content/library/AdsRotation.h"
#include "content/library/NewsBoard.h"
#include "storage/FileName.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{
namespace names = ContentFolderAndFileNames;

constexpr std::chrono::milliseconds longestWaitForAnswer{500};

/** The name is never used for a file of ours, but a link without a sound one leads to no package. */
bool endsInFileName(const juce::String& link)
{
    // The query goes first, since it may contain slashes: "packs/room.zip?from=a/b" has to give
    // "room.zip", not "b".
    const auto path = link.upToFirstOccurrenceOf("?", false, false);
    return path.containsChar('/') && isPlainFileName(path.fromLastOccurrenceOf("/", false, false));
}
} // namespace

VeridomeDCParserDownloader::VeridomeDCParserDownloader() : downloads(std::make_unique<ActiveDownloads>()) {}

// Defined here because ActiveDownloads is only declared in the header.
VeridomeDCParserDownloader::~VeridomeDCParserDownloader() = default;

int VeridomeDCParserDownloader::startDownload(juce::int64 id, eDCType type, const juce::String& link,
                                              juce::StringArray& errors, ContentDescription description,
                                              const StopCheck& shouldStop)
{
    constexpr auto alreadyRunning = "Downloader for this task already exists!";

    const auto refuse = [&errors](const char* reason)
    {
        errors.add(reason);
        return -1;
    };

    if (isDownloading(id))
        return refuse(alreadyRunning);

    if (link.isEmpty())
        return refuse("Wrong download URL by backend!");

    if (!endsInFileName(link))
        return refuse("Could not parse file name from URL!");

    const auto download = downloads->start(id, type, link, std::move(description));

    // The check above can be overtaken by another thread that starts the same ID. The null from
    // start settles it, so only one of the two calls gets the download.
    if (download == nullptr)
        return refuse(alreadyRunning);

    if (download->awaitStart(longestWaitForAnswer, shouldStop))
        return 0;

    // Without this the entry would stay, and each new try for the ID would be refused as already
    // running.
    removeDownload(id);
    return refuse("Could not start downloading, task problem");
}

bool VeridomeDCParserDownloader::isDownloading(juce::int64 id) const
{
    return downloads->contains(id);
}

std::map<juce::int64, float> VeridomeDCParserDownloader::getDownloadProgress() const
{
    return downloads->getProgress();
}

bool VeridomeDCParserDownloader::takeProgressChanged()
{
    return downloads->takeProgressChanged();
}

std::vector<DownloadResult> VeridomeDCParserDownloader::takeResults()
{
    return downloads->takeResults();
}

void VeridomeDCParserDownloader::removeDownload(juce::int64 id)
{
    downloads->remove(id);
}

PreviewsUpdate VeridomeDCParserDownloader::updateSpacePreviews(const std::vector<SpaceContentDescription>& listed,
                                                               const StopCheck& shouldStop)
{
    return PreviewUpdater<SpaceContentDescription>::update(eDCType::Spaces, listed, shouldStop);
}

PreviewsUpdate
VeridomeDCParserDownloader::updateHeadphonePreviews(const std::vector<HeadphonesContentDescription>& listed,
                                                    const StopCheck& shouldStop)
{
    return PreviewUpdater<HeadphonesContentDescription>::update(eDCType::Headphones, listed, shouldStop);
}

bool VeridomeDCParserDownloader::updateNews(const NewsDescription& news, const StopCheck& shouldStop)
{
    const StagingFolder staging(getUserRootFolder());
    const auto prepared = staging.getChild(names::newsFolder);

    // ImgName still holds the picture's link here. A failed fetch returns before anything in the
    // user tree is touched.
    if (!staging.isValid() || !downloadFileSync(prepared, news.ImgName, names::newsImage, shouldStop))
        return false;

    // Held from the reading of the stored item to the swap, so that no other holder of the lock
    // can replace that item in between.
    const UserTreeLock lock;
    const auto storedFile = NewsBoard::getNewsFile();
    const auto storedValue = readJsonFile(storedFile);
    const auto stored = storedValue ? NewsDescription::fromVar(*storedValue) : NewsDescription();

    auto latest = news;
    latest.ImgName = names::newsImage;
    // If item 7 is stored as read, 7 arriving again stays read, while 8 arrives unread.
    latest.WasRead = stored.ID == news.ID && stored.WasRead;

    return writeJsonFile(prepared.getChildFile(names::news), latest.toVar())
           && staging.swapIn(prepared, storedFile.getParentDirectory(), lock);
}

// The copy is changed: each picture's link gives way to the name of its file.
bool VeridomeDCParserDownloader::updateAds(AdsDescription catalogue, // NOLINT(performance-unnecessary-value-param)
                                           const StopCheck& shouldStop)
{
    const StagingFolder staging(getUserRootFolder());
    const auto prepared = staging.getChild(names::adsFolder);

    if (!staging.isValid() || prepared.createDirectory().failed())
        return false;

    for (auto& [id, bundle] : catalogue.ads)
        for (const auto& [placement, name] : adPlacements)
            downloadFileSync(prepared.getChildFile(juce::String(id)), std::exchange((bundle.*placement).img, name),
                             name, shouldStop);

    // The loop ignores failed downloads, so a stop has to be caught here, or ads with most
    // pictures missing could replace the stored ones. The temporary lock is taken only when the
    // JSON has been written, and lasts through the swap.
    return !shouldStop() && writeJsonFile(prepared.getChildFile(names::ads), catalogue.toVar())
           && staging.swapIn(prepared, getUserContentFolder(eDCType::Ads), UserTreeLock());
}

bool VeridomeDCParserDownloader::isNewerThanStoredBundle(const HeadphoneCompensationBundleDescription& bundle)
{
    return supersedesStoredBundle(bundle);
}
} // namespace ostrel
