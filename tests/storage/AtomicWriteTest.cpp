/*
 * Puts writeFileAtomically through a write cut short, targets it cannot write to, a concurrent
 * reader and a request for owner-only access, then reads the results back from disk. The last test
 * changes environment variables between calls and expects the presets folder to follow. Some steps
 * alter the state of the whole process, such as its file-size limit, so their order within a test
 * matters.
 */
#include "storage/AtomicWrite.h"

#include "storage/Locations.h"
#include "storage/TextFile.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/resource.h>

namespace ostrel
{
TEST(AtomicWrite, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNothingElse)
{
    const auto folder = getUserDocumentsFolder();
    const auto file = folder.getChildFile("Settings.json");
    ASSERT_TRUE(writeFileAtomically(file, "old").wasOk());

    // RLIMIT_FSIZE stands in for a full disk: 1000 bytes cannot go into a file capped at 100.
    // SIGXFSZ has to be ignored before the cap is set, since its default action ends the process;
    // once ignored, the write merely returns an error. The hard limit keeps its value, so the soft
    // one can be raised again.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{100, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto result = writeFileAtomically(file, std::string(1000, 'x'));
    // The cap applies to the whole process, so it is lifted before anything else writes, test
    // output included.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_TRUE(result.failed());
    EXPECT_EQ(file.loadFileAsString(), "old");
    // The one entry is Settings.json; a temporary file left behind would make it two.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST(AtomicWrite, NeedsAFolderToWriteIn)
{
    const auto missing = getUserRootFolder().getChildFile("Settings.json");
    // The last target is itself a folder, and it fails with the same message.
    for (const auto& file : {missing, getChildOrNothing({}, "Settings.json"), getUserDocumentsFolder()})
        EXPECT_EQ(writeFileAtomically(file, "x").getErrorMessage(), "Could not create file output stream.");

    // A failed write must not create the folder that it missed.
    EXPECT_FALSE(getUserRootFolder().exists());
}

TEST(AtomicWrite, AReaderMeetsOnlyWholeFiles)
{
    const auto file = getUserDocumentsFolder().getChildFile("State.xml");
    const std::array versions{std::string(10, 'a'), std::string(100000, 'b')};
    ASSERT_TRUE(writeFileAtomically(file, versions[0]).wasOk());

    std::atomic<bool> isWriting{true};
    // Declared after all that it captures, the thread is joined before they are destroyed, even
    // when an ASSERT in the loop below returns early.
    const std::jthread writer(
        [&]
        {
            for (std::size_t i = 0; i < 50; ++i)
                EXPECT_TRUE(writeFileAtomically(file, versions[i % 2]).wasOk());
            isWriting = false;
        });

    for (juce::MemoryBlock bytes; isWriting;)
    {
        // The versions differ in both letter and length, so a partial or mixed file equals
        // neither.
        ASSERT_TRUE(readSmallFile(file, bytes).wasOk());
        ASSERT_TRUE(asBytes(bytes) == versions[0] || asBytes(bytes) == versions[1]);
    }
}

TEST(AtomicWrite, ASecretIsForItsOwnerOnly)
{
    using enum std::filesystem::perms;
    const auto file = getUserDocumentsFolder().getChildFile("Tokens.json");
    // The file exists beforehand with ordinary permissions, so the check covers replacing a file
    // as well as making one.
    file.replaceWithText("open to all");
    ASSERT_TRUE(writeFileAtomically(file, "secret", FileAccess::OwnerOnly).wasOk());
    EXPECT_EQ(std::filesystem::status(toPath(file)).permissions(), owner_read | owner_write);
}

TEST(Locations, PresetsFollowTheDocumentsFolderInForce)
{
    test::setVariable("AMBIREX_DOCUMENTS_FOLDER", "/elsewhere");
    EXPECT_EQ(getPresetsFolder().getFullPathName(), "/elsewhere/OSTREL/Ambirex 2/Presets");

    test::setVariable("AMBIREX_DOCUMENTS_FOLDER", std::nullopt);
    // A HOME that is not an absolute path yields an empty File, not a path relative to the working
    // directory.
    test::setVariable("HOME", "nowhere");
    EXPECT_EQ(getPresetsFolder(), juce::File());
}
} // namespace ostrel
