#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <optional>

namespace ostrel
{
/** A file of the user's as a reader is about to read it, so that one that is there and does not read is kept aside
    before anything writes over it. A file that is missing is no failure.

    Any thread but the audio thread.
*/
class UnreadableFile
{
public:
    /** How many files kept aside from the same file stay; older ones go. */
    static constexpr int keptAside = 3;

    /** The suffix of the name of a file kept aside, before the time it was kept at: "PersistentState.xml.bad-…". */
    static constexpr auto asideSuffix = ".bad-";

    /** Notes which file is there now. Call before the read. */
    explicit UnreadableFile(juce::File fileToRead);

    /** Whether a file was there when noted. */
    bool existed() const noexcept { return noted.has_value(); }

    /** After a read that failed: moves the file aside with all its bytes, beside it, as "NAME.bad-" and the time, if
        it is still the one that was noted (another instance may have written a good one meanwhile); keeps the newest
        few of those, and says in the message log where it went. Call while holding the lock that the file's writers
        take. Gives the file kept aside, or an empty file object when nothing moved.
    */
    juce::File keepAside() const;

    /** The files kept aside from this one, the oldest first. */
    juce::Array<juce::File> findKeptAside() const;

private:
    /** An atomic write gives the file a new identifier, as well as a new time that may fall within the same tick. */
    struct Identity
    {
        juce::uint64 identifier;
        std::uintmax_t size;
        std::filesystem::file_time_type written;
        bool operator==(const Identity&) const = default;
    };

    static std::optional<Identity> identify(const juce::File& file);

    const juce::File file;
    const std::optional<Identity> noted;
};
} // namespace ostrel
