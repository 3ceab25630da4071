/*
 * Answers what an installation has set, with a fallback for most values. The getters share one
 * lookup that treats an unset value and an empty one alike, and the folder getters add a fallback
 * function and make a stated path absolute. The resolver list differs: it depends on the backend
 * host and tells unset from empty. No result is kept here, so each call looks the setting up
 * again.
 */
#include "platform/InstallationValues.h"

#include "platform/Folders.h"
#include "platform/SystemDefaults.h"

#include <array>
#include <sstream>

namespace ostrel::platform
{
namespace
{
// Indexed by the enumerator's number, so the rows must stay in the order of InstallationValue: two
// swapped rows would still compile and read each other's settings, and a row missing at the end
// would make getNames throw.
constexpr auto names = std::to_array<InstallationValueNames>({
    {"AMBIREX_DOCUMENTS_FOLDER", "DocumentsFolder"},
    {"AMBIREX_INSTALL_FOLDER", "InstallFolder"},
    {"AMBIREX_CONTENT_KEY", "ContentKey"},
    {"AMBIREX_SHARED_AUDIO_NAME", "SharedAudioName"},
    {"AMBIREX_APO_LOG_PATH", "APOLogPath"},
    {"AMBIREX_BACKEND_HOST", "BackendHost"},
    {"AMBIREX_RESOLVERS", "Resolvers"},
    {"AMBIREX_ANALYTICS_HOST", "AnalyticsHost"},
    {"AMBIREX_ANALYTICS_TOKEN", "AnalyticsToken"},
});

constexpr auto defaultContentKey = "Ambirex:r7Qe-V2mK9.xTb4_Ld8zHn3+Wc6yPs";
static_assert(std::string_view(defaultContentKey).size() == 38);

/** Public resolvers of five operators, so that one operator's outage does not look like a dead network. */
constexpr auto defaultResolvers = "1.1.1.1:53,8.8.8.8:53,9.9.9.9:53,208.67.222.222:53,94.140.14.14:53";

std::string readText(InstallationValue value)
{
    return readInstallationValue(value).value_or("");
}

std::filesystem::path readFolder(InstallationValue value, std::filesystem::path (*fallback)())
{
    const auto text = readText(value);
    if (text.empty())
        return fallback();

    std::error_code error;
    // A relative folder is taken from the current working directory. With the error code passed, a
    // failure gives an empty path instead of an exception.
    return std::filesystem::absolute(pathFromUtf8(text), error);
}
} // namespace

InstallationValueNames getNames(InstallationValue value)
{
    return names.at(static_cast<std::size_t>(value));
}

std::filesystem::path getDocumentsFolder()
{
    return readFolder(InstallationValue::DocumentsFolder, getSystemDocumentsFolder);
}

std::filesystem::path getInstallFolder()
{
    return readFolder(InstallationValue::InstallFolder, defaults::installFolder);
}

std::filesystem::path getApoLogFolder()
{
    return readFolder(InstallationValue::ApoLogPath, defaults::apoLogFolder);
}

std::string getContentKey()
{
    const auto key = readText(InstallationValue::ContentKey);
    return key.empty() ? defaultContentKey : key;
}

SharedAudioNames getSharedAudioNames()
{
    const auto name = readText(InstallationValue::SharedAudioName);
    // A name "abc" gives the block "abc" and the mutex "abc_Mutex".
    return name.empty() ? defaults::sharedAudioNames() : SharedAudioNames{name, name + "_Mutex"};
}

std::string getBackendHost()
{
    return readText(InstallationValue::BackendHost);
}

std::vector<std::string> getResolvers()
{
    if (getBackendHost().empty())
        return {};

    std::vector<std::string> resolvers;
    // Read directly and not through readText, so that a list set to empty means no probes, while
    // an unset one gives the default list.
    std::istringstream list(readInstallationValue(InstallationValue::Resolvers).value_or(defaultResolvers));
    for (std::string entry; std::getline(list, entry, ',');)
    {
        // From "a:53, ,b:53" come "a:53" and "b:53": the middle entry is empty once its space is
        // gone.
        std::erase(entry, ' ');
        if (!entry.empty())
            resolvers.push_back(entry);
    }
    return resolvers;
}

std::string getAnalyticsHost()
{
    return readText(InstallationValue::AnalyticsHost);
}

std::string getAnalyticsToken()
{
    return readText(InstallationValue::AnalyticsToken);
}
} // namespace ostrel::platform
