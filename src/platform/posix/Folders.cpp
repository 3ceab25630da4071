/*
 * Finds the user's and the program's folders from environment variables, the account database, the
 * desktop's settings and the loader's record of this binary. Relative paths from the environment
 * are refused, so that no result depends on the current folder. Each lookup falls back to a usual
 * place or, where there is no home, to an empty path.
 */
#include "platform/Folders.h"

#include "platform/posix/Environment.h"

#include <array>
#include <fstream>

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ostrel::platform
{
namespace
{
/** The desktop's own name for the documents folder, which depends on the user's language. */
fs::path readDesktopDocumentsFolder(const fs::path& home)
{
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view homePrefix = "$HOME/";

    std::ifstream file(getXdgFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(file, line);)
    {
        if (!line.starts_with(key))
            continue;

        // The line XDG_DOCUMENTS_DIR="$HOME/Dokumente" gives the value $HOME/Dokumente and so
        // Dokumente below the home. Without a closing quote the value runs to the end of the line.
        const auto value = line.substr(key.size(), line.find('"', key.size()) - key.size());
        return value.starts_with(homePrefix) ? home / value.substr(homePrefix.size()) : fs::path(value);
    }
    return {};
}

/** The file that holds this code, with links followed: the program, or the plug-in and not its host. */
fs::path getOwnBinary()
{
    static const char anchor = 0;
    Dl_info info{};
    void* entry = nullptr;
    dladdr1(&anchor, &info, &entry, RTLD_DL_LINKMAP);

    // The loader has no name for the main program.
    const auto* loaded = static_cast<const link_map*>(entry);
    const bool isModule = loaded != nullptr && loaded->l_name[0] != '\0';

    std::error_code error;
    // The overload with an error code does not throw; on failure the path is empty.
    return fs::canonical(isModule ? loaded->l_name : "/proc/self/exe", error);
}
} // namespace

fs::path getHomeFolder()
{
    fs::path home = readVariable("HOME");
    // Only an unset or empty HOME leads to the account database; a relative one ends as an empty
    // path.
    if (home.empty())
    {
        passwd account{};
        passwd* found = nullptr;
        std::array<char, 4096> texts{};
        if (getpwuid_r(geteuid(), &account, texts.data(), texts.size(), &found) == 0 && found != nullptr)
            home = account.pw_dir;
    }
    return home.is_absolute() ? home : fs::path{};
}

fs::path getXdgFolder(const char* variable, const char* belowHome)
{
    if (fs::path folder = readVariable(variable); folder.is_absolute())
        return folder;

    const auto home = getHomeFolder();
    return home.empty() ? home : home / belowHome;
}

fs::path getSystemDocumentsFolder()
{
    const auto home = getHomeFolder();
    if (home.empty())
        return {};

    const auto named = readDesktopDocumentsFolder(home);
    return named.is_absolute() ? named : home / "Documents";
}

fs::path getTemporaryFolder()
{
    const fs::path folder = readVariable("TMPDIR");
    return folder.is_absolute() ? folder : "/tmp";
}

fs::path getProgramFilesFolder()
{
    // Climbs from the binary's folder to the nearest bin or lib: /opt/x/lib/vst3/a.so leads to
    // /opt/x/share. The loop ends at the root, and at once for an empty path.
    for (auto folder = getOwnBinary().parent_path(); folder.has_relative_path(); folder = folder.parent_path())
        if (folder.filename() == "bin" || folder.filename() == "lib")
            return folder.parent_path() / "share";

    return "/usr/share";
}
} // namespace ostrel::platform
