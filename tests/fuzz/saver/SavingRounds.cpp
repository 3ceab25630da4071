/*
 * Derives the data of a saving round from its number alone, so that a test can work out what round
 * N must have stored. The headphones go the way of a download: a zip is built in memory, written
 * to the installer's archive file and installed from there.
 */
#include "tests/fuzz/saver/SavingRounds.h"

#include "content/download/PackageInstaller.h"
#include "storage/Locations.h"
#include "tests/content/items/TinyItems.h"

namespace ostrel::test
{
float getSavedVolume(int round)
{
    // Repeats after 20 rounds: round 19 gives -19, round 20 gives 0 and round 21 gives -1.
    return -static_cast<float>(round % 20);
}

juce::String getSavedUpdateVersion(int round)
{
    return "2.0." + juce::String(round);
}

juce::File getSavedPresetFile()
{
    return getPresetsFolder().getChildFile("Saved.xml");
}

DownloadResult installSavedHeadphones(int round)
{
    HeadphonesContentDescription record;
    record.ID = savedHeadphonesId;
    record.Name = "Cans";
    record.Version = round;

    const PackageInstaller installer(eDCType::Headphones, record);
    const auto zip = makeZip(makeHeadphones(savedHeadphonesId, "Cans", round));
    DownloadResult result{.id = savedHeadphonesId, .type = eDCType::Headphones, .statusCode = 200};

    // The archive must be complete on disk before the installer runs; if writing it fails, nothing
    // is installed.
    if (installer.getArchiveFile().replaceWithData(zip.data(), zip.size()))
        installer.installDownloadedItem(result, [] { return false; });

    return result;
}
} // namespace ostrel::test
