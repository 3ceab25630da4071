#include "processor/VeridomeAudioProcessor.h"
#include "processor/state/PersistanceSettingsHandler.h"
#include "storage/Locations.h"
#include "tests/content/items/TinyItems.h"
#include "tests/fuzz/saver/SavingRounds.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ostrel::test
{
namespace
{
/** A file system of 1 MB of its own at a folder of the sandbox, while this lives. Only root may mount one, and root
    ignores the permissions of files, so a disk that is full or read-only is the only way to refuse it a write. */
class SmallDisk
{
public:
    SmallDisk() : folder(getSandboxFolder().getChildFile("disk")), path(folder.getFullPathName().toStdString())
    {
        folder.createDirectory();
        mounted = ::mount("ambirex-test", getPath(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
        error = mounted ? 0 : errno;
    }

    ~SmallDisk()
    {
        if (mounted)
            ::umount2(getPath(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted; }
    const char* getError() const { return std::strerror(error); }
    const juce::File& getFolder() const { return folder; }

    /** Writes a file outside the product's folder until not a byte more fits. */
    bool fill() const
    {
        const auto file = ::open(getFiller().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::vector<char> chunk(4096, 'x');
        for (auto size = chunk.size(); size > 0; size /= 2)
            while (::write(file, chunk.data(), size) == static_cast<ssize_t>(size))
                ;

        const auto full = errno == ENOSPC;
        ::close(file);
        return full;
    }

    /** Frees what `fill` took, and allows no writing at all. */
    bool makeReadOnly() const
    {
        return getFiller().deleteFile()
               && ::mount(nullptr, getPath(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    const char* getPath() const { return path.c_str(); }
    juce::File getFiller() const { return folder.getChildFile("filler"); }

    const juce::File folder;
    const std::string path;
    bool mounted = false;
    int error = 0;
};

/** Saves a round as the saver does; true if the preset was saved and the package installed. */
bool saveRound(VeridomeAudioProcessor& processor, int round)
{
    auto& volume = processor.getRangedParameter(ParameterIndex::Volume);
    volume.setValueNotifyingHost(volume.convertTo0to1(getSavedVolume(round)));

    juce::MemoryBlock block;
    processor.getStateInformation(block);

    PersistanceSettingsHandler settings;
    settings.load();
    settings.setNewUpdate(getSavedUpdateVersion(round), "https://ostrel.example/update");

    const auto saved = processor.getPresetsManager().savePreset(getSavedPresetFile(), true, true);
    const auto installed = installSavedHeadphones(round).success;
    EXPECT_EQ(saved == OXPresetsManager::SaveResult::saved, installed);
    return installed;
}

TEST(FullDisk, AndReadOnlyDiskLoseNothingAndSaveAndInstallFail)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "Cannot mount a small file system (" << disk.getError() << "); this needs root.";

    setVariable("AMBIREX_DOCUMENTS_FOLDER", disk.getFolder().getFullPathName());
    const juce::ScopedJuceInitialiser_GUI messages;
    installTestContent();
    {
        VeridomeAudioProcessor processor(VeridomeAudioProcessor::Role::plugIn);
        ASSERT_TRUE(saveRound(processor, 1));
    }

    const auto userFiles = disk.getFolder().getChildFile("OSTREL");
    const auto before = readTree(userFiles);
    ASSERT_TRUE(before.contains("Ambirex 2/Settings/PersistentState.xml"));

    const std::pair<const char*, bool (SmallDisk::*)() const> disks[] = {{"full", &SmallDisk::fill},
                                                                         {"read-only", &SmallDisk::makeReadOnly}};
    for (const auto& [kind, spoil] : disks)
    {
        SCOPED_TRACE(kind);
        ASSERT_TRUE((disk.*spoil)());

        VeridomeAudioProcessor processor(VeridomeAudioProcessor::Role::plugIn);
        const auto& volume = processor.getRangedParameter(ParameterIndex::Volume);
        EXPECT_EQ(volume.convertFrom0to1(volume.getValue()), getSavedVolume(1));

        EXPECT_FALSE(saveRound(processor, 2));
        EXPECT_TRUE(readTree(userFiles) == before);
    }
}
} // namespace
} // namespace ostrel::test
