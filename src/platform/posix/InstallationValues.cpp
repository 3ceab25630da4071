/*
 * Reads installation values from the environment and supplies the defaults for those left unset.
 * The install folder is searched for among the data folders, the log folder follows from the
 * user's state folder, and the shared names from the user's id.
 */
#include "platform/InstallationValues.h"

#include "constants/Product.h"
#include "platform/Folders.h"
#include "platform/SystemDefaults.h"
#include "platform/posix/Environment.h"

#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ostrel::platform
{
std::optional<std::string> readInstallationValue(InstallationValue value)
{
    // A variable set to nothing yields an empty string, not nullopt; readVariable would merge the
    // two.
    if (const auto* text = std::getenv(getNames(value).variable))
        return text;
    return std::nullopt;
}

fs::path defaults::installFolder()
{
    std::vector<fs::path> dataFolders{getProgramFilesFolder(), getXdgFolder("XDG_DATA_HOME", ".local/share")};

    const auto systemFolders = readVariable("XDG_DATA_DIRS");
    std::istringstream list(systemFolders.empty() ? "/usr/local/share:/usr/share" : systemFolders);
    for (std::string folder; std::getline(list, folder, ':');)
        dataFolders.emplace_back(folder);

    const auto product = fs::path(Product::maker) / Product::name;
    std::error_code error;
    // The order decides: beside the binary, then the user's, then the system's. The absolute test
    // also drops empty entries.
    for (const auto& folder : dataFolders)
        if (folder.is_absolute() && fs::is_directory(folder / product, error))
            return folder / product;

    return dataFolders.front() / product;
}

fs::path defaults::apoLogFolder()
{
    const auto state = getXdgFolder("XDG_STATE_HOME", ".local/state");
    return state.empty() ? state : state / Product::maker / Product::name;
}

SharedAudioNames defaults::sharedAudioNames()
{
    // User 1000 gets AmbirexAPO_SharedAudio_1000, so users do not collide.
    const auto name = "AmbirexAPO_SharedAudio_" + std::to_string(geteuid());
    return {name, name + "_Mutex"};
}
} // namespace ostrel::platform
