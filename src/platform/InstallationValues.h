#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What an installation may set: in the product's registry key on Windows, in the environment elsewhere. Every value
// is read at the time of use, on any thread. Texts are UTF-8.
namespace ostrel::platform
{
enum class InstallationValue
{
    DocumentsFolder,
    InstallFolder,
    ContentKey,
    SharedAudioName,
    ApoLogPath,
    BackendHost,
    Resolvers,
    AnalyticsHost,
    AnalyticsToken
};

/** What a value is called in the environment and in the registry. */
struct InstallationValueNames
{
    const char* variable;
    const char* registryValue;
};

InstallationValueNames getNames(InstallationValue value);

/** The value as it was set, which may be empty; nothing when it is unset. */
std::optional<std::string> readInstallationValue(InstallationValue value);

/** The folder that holds the maker's folder of the user's files; empty when the system names none. */
std::filesystem::path getDocumentsFolder();

/** The root of the factory content, which need not exist. */
std::filesystem::path getInstallFolder();

/** The folder of the APO log, which need not exist; empty when the system names none. */
std::filesystem::path getApoLogFolder();

/** The key text of enciphered files. */
std::string getContentKey();

/** What the block that is shared with the APO and its mutex are called. */
struct SharedAudioNames
{
    std::string block;
    std::string mutex;
};

SharedAudioNames getSharedAudioNames();

/** "host" or "host:port"; empty when there is no backend. */
std::string getBackendHost();

/** The "host:port" probes that tell a dead backend from a dead network; none when there is no backend. */
std::vector<std::string> getResolvers();

/** "host" or "host:port"; empty when no events are to be sent. */
std::string getAnalyticsHost();

/** The project token that goes with every event. */
std::string getAnalyticsToken();
} // namespace ostrel::platform
