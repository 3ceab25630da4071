/*
 * Takes the downloader's finished results one by one, loads each installed folder with the library
 * function for its type, and collects a name and a success flag under the download's id. A result
 * is removed from the downloader only after it has been handled.
 */
#include "processor/reactions/FinishedDownloads.h"

#include "content/VeridomeDCLoader.h"
#include "content/VeridomeDCParserDownloader.h"

namespace ostrel
{
namespace
{

// A space is looked up as its bare description, the other kinds as an entry that wraps one; the
// two overloads let describe() treat them alike.
const juce::String& getName(const SpaceContentDescription& space)
{
    return space.Name;
}

template <typename Entry>
const juce::String& getName(const Entry& entry)
{
    return entry.description.Name;
}

DownloadOutcome takeIntoLibrary(const DownloadResult& result, VeridomeDCLoader& library,
                                const std::function<void()>& onCompensationsLoaded)
{
    // The name then carries the reason, such as "Status code: 404".
    if (!result.success)
        return {"Status code: " + juce::String(result.statusCode), false};

    const auto& folder = result.installedPath;
    // The load runs first, as the argument, so the look-up already finds the new item. If the load
    // fails or the item is not listed, the folder's path stands in for the name.
    const auto describe = [&](bool loaded, auto lookUp) -> DownloadOutcome
    {
        const auto entry = loaded ? std::invoke(lookUp, library, result.id) : nullptr;
        return {entry != nullptr ? getName(*entry) : folder.getFullPathName(), loaded};
    };

    switch (result.type)
    {
        case eDCType::Spaces:
            return describe(library.loadSpaceFolder(folder, true), &VeridomeDCLoader::getSpace);
        case eDCType::Headphones:
            return describe(library.loadHeadphoneFolder(folder, true), &VeridomeDCLoader::getHeadphones);
        case eDCType::Compensations:
            return describe(library.loadCompensationItemFolder(folder), &VeridomeDCLoader::getCompensation);
        case eDCType::BinauralProfiles:
            return describe(library.loadBinauralProfile(folder), &VeridomeDCLoader::getBinauralProfile);
        case eDCType::CompensationsBundle:
            // The load goes on after this returns, so the callback is captured by value and the
            // outcome below does not tell how the load ends.
            if (result.bundleInstalled)
                library.restartCompensationsLoad([onCompensationsLoaded](bool) { onCompensationsLoaded(); });

            return {"Compensations bundle", true};
        default:
            return {};
    }
}

} // namespace

DownloadNamesMap collectFinishedDownloads(VeridomeDCParserDownloader& downloader, VeridomeDCLoader& library,
                                          const std::function<void()>& onCompensationsLoaded)
{
    DownloadNamesMap outcomes;

    for (const auto& result : downloader.takeResults())
    {
        // With two results of one id both are loaded, but the map keeps the first outcome.
        outcomes.emplace(result.id, takeIntoLibrary(result, library, onCompensationsLoaded));
        downloader.removeDownload(result.id);
    }

    return outcomes;
}

} // namespace ostrel
