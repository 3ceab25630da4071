/*
 * Moves a file that could not be read out of the way of the next write, under a name that carries
 * the time, and prunes older ones. The constructor takes the file's identity before the read;
 * keepAside takes it again and acts only if the two match. The order of the names stands for the
 * order of age throughout.
 */
#include "storage/UnreadableFile.h"

#include "storage/Locations.h"
#include "storage/MessageLog.h"

namespace ostrel
{
namespace
{
/** "20261230-195601-042137", local time to the microsecond, so that names sort as the times do. */
juce::String formatNowForName()
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // For 1700000000042137 microseconds, the time is made from 1700000000042 milliseconds and the
    // tail is "042137"; the padding keeps the leading zero, without which names would not sort by
    // time.
    return juce::Time(micros / 1'000).formatted("%Y%m%d-%H%M%S-") + juce::String(micros % 1'000'000).paddedLeft('0', 6);
}
} // namespace

// The identity is taken from the member, not the moved-from parameter, which works because `file`
// is declared before `noted`.
UnreadableFile::UnreadableFile(juce::File fileToRead) : file(std::move(fileToRead)), noted(identify(file)) {}

juce::File UnreadableFile::keepAside() const
{
    // The first test is needed as well: two empty identities compare equal, so a file missing both
    // times would pass the second.
    if (!noted.has_value() || identify(file) != noted)
        return {};

    // The newest must sort last, also when the clock stands still or goes back.
    auto name = file.getFileName() + asideSuffix + formatNowForName();
    // A longer name sorts after its own prefix, so adding "-1" to the last name puts this one past
    // all those kept, and it takes the name of none of them.
    if (const auto kept = findKeptAside(); !kept.isEmpty() && name <= kept.getLast().getFileName())
        name = kept.getLast().getFileName() + "-1";
    const auto aside = file.getSiblingFile(name);

    // A rename in the same folder keeps every byte and leaves no moment in which both names or neither hold them.
    std::error_code notMoved;
    std::filesystem::rename(toPath(file), toPath(aside), notMoved);
    if (notMoved)
    {
        appendLogMessage("Could not read " + file.getFullPathName()
                         + ", nor keep it aside: " + juce::String(notMoved.message()));
        return {};
    }

    appendLogMessage("Could not read " + file.getFullPathName() + "; kept it as " + aside.getFullPathName());

    // Listed again so that the new file counts: with four there, only the first, the oldest, is
    // deleted.
    const auto kept = findKeptAside();
    for (int i = 0; i < kept.size() - keptAside; ++i)
        kept[i].deleteFile();

    return aside;
}

juce::Array<juce::File> UnreadableFile::findKeptAside() const
{
    if (file == juce::File())
        return {};

    const auto prefix = file.getFileName() + asideSuffix;
    juce::Array<juce::File> kept;

    for (const auto& sibling : file.getParentDirectory().findChildFiles(juce::File::findFiles, false))
        if (sibling.getFileName().startsWith(prefix))
            kept.add(sibling);

    std::ranges::sort(kept, {}, [](const juce::File& aside) { return aside.getFileName(); });
    return kept;
}

std::optional<UnreadableFile::Identity> UnreadableFile::identify(const juce::File& file)
{
    if (file == juce::File())
        return std::nullopt;

    std::error_code failed;
    const auto path = toPath(file);
    if (!std::filesystem::is_regular_file(path, failed))
        return std::nullopt;

    const Identity identity{.identifier = file.getFileIdentifier(),
                            .size = std::filesystem::file_size(path, failed),
                            .written = std::filesystem::last_write_time(path, failed)};
    return failed ? std::nullopt : std::optional(identity);
}
} // namespace ostrel
