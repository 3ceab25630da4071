#include "content/download/Archive.h"

#include "storage/FileName.h"

namespace ostrel
{
namespace
{
constexpr int maxEntries = 10000;
constexpr int maxDepth = 32;
constexpr juce::int64 bytesBetweenStopChecks = 1024 * 1024;

/** Where an entry belongs; none if it is absolute, is not UTF-8, or one of its parts is not a plain name. */
std::optional<juce::File> getDestination(const juce::String& path, const juce::File& folder)
{
    if (!isValidUTF8(path))
        return std::nullopt;

    auto parts = juce::StringArray::fromTokens(path, "/", {});
    parts.removeEmptyStrings(false);
    parts.removeString(".");

    if (path.startsWithChar('/') || parts.size() > maxDepth || !std::ranges::all_of(parts, isPlainFileName))
        return std::nullopt;

    return folder.getChildFile(parts.joinIntoString("/"));
}

/** Judged before a byte is written; no entry is then unpacked beyond the size that it declares. */
bool declaresReasonableSize(const juce::ZipFile& zip)
{
    juce::int64 total = 0;

    for (int index = 0; index < zip.getNumEntries(); ++index)
        total += zip.getEntry(index)->uncompressedSize;

    return zip.getNumEntries() <= maxEntries && total <= maxPackageBytes;
}

bool unpackFile(juce::ZipFile& zip, int index, const juce::File& target, const StopCheck& shouldStop)
{
    const std::unique_ptr<juce::InputStream> source(zip.createStreamForEntry(index));

    if (source == nullptr || target.getParentDirectory().createDirectory().failed() || !target.deleteFile())
        return false;

    juce::FileOutputStream file(target);

    if (file.failedToOpen())
        return false;

    for (auto remaining = zip.getEntry(index)->uncompressedSize; remaining > 0;)
    {
        const auto piece = std::min(remaining, bytesBetweenStopChecks);

        if (shouldStop() || file.writeFromInputStream(*source, piece) != piece)
            return false;

        remaining -= piece;
    }

    // Flushed to the disk, so that a power cut after the swap finds whole files.
    file.flush();
    return file.getStatus().wasOk();
}
} // namespace

std::optional<juce::File> unpackArchive(const juce::File& archive, const juce::File& folder,
                                        const StopCheck& shouldStop)
{
    juce::ZipFile zip(archive);
    std::optional<juce::File> firstFolder;

    if (!declaresReasonableSize(zip))
        return std::nullopt;

    for (int index = 0; index < zip.getNumEntries(); ++index)
    {
        const auto& entry = *zip.getEntry(index);
        const auto path = entry.filename.replaceCharacter('\\', '/');
        const auto target = getDestination(path, folder);

        if (!target || entry.isSymbolicLink || shouldStop())
            return std::nullopt;

        if (path.endsWithChar('/') ? target->createDirectory().failed() : !unpackFile(zip, index, *target, shouldStop))
            return std::nullopt;

        const auto topName =
            target->getRelativePathFrom(folder).upToFirstOccurrenceOf(juce::File::getSeparatorString(), false, false);

        if (const auto top = folder.getChildFile(topName); !firstFolder && top != folder && top.isDirectory())
            firstFolder = top;
    }

    return firstFolder;
}
} // namespace ostrel
