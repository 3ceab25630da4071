#include "storage/AtomicWrite.h"

#include "storage/Locations.h"

namespace ostrel
{
juce::Result writeFileAtomically(const juce::File& file, std::string_view bytes, FileAccess access)
{
    constexpr auto notCreated = "Could not create file output stream.";

    if (!juce::File::isAbsolutePath(file.getFullPathName()) || file.isDirectory())
        return juce::Result::fail(notCreated);

    const auto temporary = file.getSiblingFile("." + juce::Uuid().toString() + ".tmp");
    const auto outcome = platform::writeNewFile(toPath(temporary), bytes, access);
    if (outcome == platform::WriteOutcome::NotCreated)
        return juce::Result::fail(notCreated);

    if (outcome == platform::WriteOutcome::Written && platform::replaceFile(toPath(temporary), toPath(file)))
        return juce::Result::ok();

    temporary.deleteFile();
    return juce::Result::fail("Could not write the file.");
}
} // namespace ostrel
