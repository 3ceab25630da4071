/*
 * Checks what the platform layer does on POSIX systems: who may use shared memory, sealed sizes of
 * lent memory, files that are not regular, and the folders and language taken from the
 * environment. The tests build real files, pipes and folders under unique names and set
 * environment variables before they call the function in question.
 */
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Language.h"
#include "platform/LentMemory.h"
#include "platform/SharedMemory.h"
#include "tests/platform/System.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ostrel::platform
{
TEST(Posix, ASharedBlockIsItsUsersAlone)
{
    const auto name = test::makeUniqueName();
    const auto file = fs::path("/dev/shm") / name;
    const SharedMemory block(name, 64);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Only root can give a file away.
    constexpr uid_t nobody = 65534;
    if (chown(file.c_str(), nobody, nobody) == 0)
    {
        // The name exists and the size fits, but the file now belongs to another user, so opening
        // it has to yield no data.
        EXPECT_EQ(SharedMemory(name, 64).getData(), nullptr);
    }
    SharedMemory::remove(name);
}

TEST(Posix, ALentBlockKeepsItsSizeWhateverItsBorrowerDoes)
{
    // A borrower that could shrink the block would make a read of its end here fault.
    const auto memory = platform::LentMemory::make(8192);
    ASSERT_NE(memory, nullptr);
    const auto descriptor = static_cast<int>(memory->getHandle());
    // Halving and doubling the 8192 bytes must both fail; fstat then confirms the size, and
    // reading byte 8191 shows that the end is still mapped.
    EXPECT_NE(ftruncate(descriptor, 4096), 0);
    EXPECT_NE(ftruncate(descriptor, 16384), 0);
    struct stat status
    {};
    ASSERT_EQ(fstat(descriptor, &status), 0);
    EXPECT_EQ(status.st_size, 8192);
    EXPECT_EQ(memory->getBytes()[8191], std::byte{0});
}

TEST(Posix, APipeInAFilesPlaceIsRefusedWithoutWaitingForAWriter)
{
    const auto pipe = getTemporaryFolder() / test::makeUniqueName();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    // Opened as a file is opened, it would wait until something opened it to write.
    std::string bytes;
    EXPECT_EQ(readRegularFile(pipe, 1000, bytes), ReadOutcome::NotRegular);
    // A character device is refused just as the pipe is.
    EXPECT_EQ(readRegularFile("/dev/null", 1000, bytes), ReadOutcome::NotRegular);
    EXPECT_TRUE(fs::remove(pipe));
}

TEST(Posix, FoldersFollowTheDesktopsSettings)
{
    const auto home = getTemporaryFolder() / test::makeUniqueName();
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // With no user-dirs.dirs under this home yet, the answer is the plain Documents folder.
    EXPECT_EQ(getSystemDocumentsFolder(), home / "Documents");

    fs::create_directories(home / ".config");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next call reads it.
    std::ofstream(home / ".config/user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n";
    EXPECT_EQ(getSystemDocumentsFolder(), home / "Meine Dokumente");

    // An install folder that is set would hide the search under the home's .local/share, which
    // applies as XDG_DATA_HOME is unset.
    test::install(InstallationValue::InstallFolder, std::nullopt);
    fs::create_directories(home / ".local/share/OSTREL/Ambirex 2");
    EXPECT_EQ(getInstallFolder(), home / ".local/share/OSTREL/Ambirex 2");
    fs::remove_all(home);
}

TEST(Posix, TheLanguageComesFromTheLocale)
{
    for (const auto& [locale, language] :
         {std::pair{"de_AT.UTF-8", "de"}, {"fil_PH", "fil"}, {"C.UTF-8", "en"}, {"POSIX", "en"}})
    {
        // LC_ALL overrides LANG and the other LC_ variables, so the machine's own locale does not
        // matter. C and POSIX name no language and give "en".
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(getUserLanguage(), language);
    }
}
} // namespace ostrel::platform
