#pragma once

#include "content/download/DownloadResult.h"
#include "content/download/StopCheck.h"
#include "content/files/StagingFolder.h"
#include "content/records/ContentDescription.h"

namespace ostrel
{
/** Turns one downloaded package into an installed item: unpacks it aside, gives it its stored form, makes sure that
    the library would take it, and only then swaps it in. Nothing of a package that fails is left. One thread. */
class PackageInstaller
{
public:
    /** `record` is the backend's record of the item, and of the kind `type`. Makes the staging folder. */
    PackageInstaller(eDCType type, ContentDescription record);

    /** Where the package is to be put. An empty file if there is no place for it. */
    juce::File getArchiveFile() const;

    /** Sets `success`, `installedPath` and `bundleInstalled` of the result. */
    void installDownloadedItem(DownloadResult& result, const StopCheck& shouldStop) const;

private:
    template <typename Entry, typename Record>
    void installItem(const Record& record, const juce::File& unpacked, DownloadResult& result,
                     const StopCheck& shouldStop) const;

    void installBundle(HeadphoneCompensationBundleDescription bundle, const juce::File& unpacked,
                       DownloadResult& result) const;

    const eDCType kind;
    const ContentDescription description;
    const StagingFolder staging;
};

/** True unless the user tree holds a compensation bundle of this version or a later one. */
bool supersedesStoredBundle(const HeadphoneCompensationBundleDescription& bundle);
} // namespace ostrel
