/*
 * Builds a throwaway folder tree and points the process's environment into it, then removes the
 * tree and the shared memory and mutexes named after it. The folder and the list of shared names
 * are globals of this file, so one sandbox can be in force at a time, and the free functions work
 * on that one. Extra users add their names to the same list, which the destructor works through.
 */
#include "tests/support/Sandbox.h"

#include "platform/Folders.h"
#include "platform/NamedMutex.h"
#include "platform/SharedMemory.h"
#include "storage/Locations.h"
#include "storage/MessageLog.h"

#include <cstdlib>

namespace ostrel::test
{
namespace
{
juce::File sandboxFolder;

/** Of the sandbox and of the users made in it. */
std::vector<std::string> sharedNames;

juce::String makeFolder(const juce::File& parent, const char* name)
{
    const auto folder = parent.getChildFile(name);
    folder.createDirectory();
    return folder.getFullPathName();
}

void pointAtNewFolder(const char* variable, const char* name)
{
    setVariable(variable, makeFolder(sandboxFolder, name));
}

void removeShared(const std::string& name)
{
    platform::SharedMemory::remove(name);
    // One shared name stands for a block and three mutexes: "x" also covers "x_Mutex",
    // "x_Mutex_Program" and "x_Mutex_APO".
    for (const auto* ending : {"_Mutex", "_Mutex_Program", "_Mutex_APO"})
        platform::NamedMutex::remove(name + ending);
}
} // namespace

Sandbox::Sandbox()
{
    // Read before TMPDIR is overwritten below. If it was unset, this stays empty, and the
    // destructor unsets it again.
    if (const auto* folder = std::getenv("TMPDIR"))
        outerTemporaryFolder = folder;

    const auto name = "ambirex-" + juce::Uuid().toString().substring(0, 12);
    sandboxFolder = toFile(platform::getTemporaryFolder()).getChildFile(name);

    pointAtNewFolder("HOME", "home");
    pointAtNewFolder("TMPDIR", "tmp");
    pointAtNewFolder("XDG_RUNTIME_DIR", "run");
    pointAtNewFolder("AMBIREX_DOCUMENTS_FOLDER", "documents");
    pointAtNewFolder("AMBIREX_INSTALL_FOLDER", "factory");
    pointAtNewFolder("AMBIREX_APO_LOG_PATH", "log");
    setVariable("AMBIREX_SHARED_AUDIO_NAME", name);
    sharedNames = {name.toStdString()};
    setVariable("AMBIREX_RESOLVERS", "");
    setVariable("no_proxy", "*");
    setVariable("DISPLAY", noDisplay);

    for (const auto* variable :
         {"AMBIREX_CONTENT_KEY", "AMBIREX_BACKEND_HOST", "AMBIREX_ANALYTICS_HOST", "AMBIREX_ANALYTICS_TOKEN",
          "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "WAYLAND_DISPLAY", "PULSE_SERVER", "SSL_CERT_FILE"})
        setVariable(variable, std::nullopt);

    clearLogMessages();
}

Sandbox::~Sandbox()
{
    for (const auto& name : std::exchange(sharedNames, {}))
        removeShared(name);

    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(toPath(sandboxFolder), error);
    // The other variables keep the values they had in this sandbox until something sets them
    // again.
    setVariable("TMPDIR", outerTemporaryFolder);
}

juce::File getSandboxFolder()
{
    return sandboxFolder;
}

juce::StringArray makeOwnUser(const juce::File& folder)
{
    // Folder "second" in sandbox "ambirex-0123456789ab" gives "ambirex-0123456789ab-second". Only
    // the last part of the path counts, so two users need folders of different names.
    const auto sharedName = sandboxFolder.getFileName() + "-" + folder.getFileName();
    sharedNames.push_back(sharedName.toStdString());

    const auto documents = makeFolder(folder, "documents");
    setVariable("AMBIREX_DOCUMENTS_FOLDER", documents);

    return {"HOME=" + makeFolder(folder, "home"), "AMBIREX_DOCUMENTS_FOLDER=" + documents,
            "AMBIREX_APO_LOG_PATH=" + makeFolder(folder, "log"), "AMBIREX_SHARED_AUDIO_NAME=" + sharedName};
}

void setVariable(const char* name, const std::optional<juce::String>& value)
{
    // An empty string still sets the variable, to nothing; only nullopt removes it.
    if (value)
        setenv(name, value->toRawUTF8(), 1);
    else
        unsetenv(name);
}

void useFactoryContent()
{
    setVariable("AMBIREX_INSTALL_FOLDER", toFile(AMBIREX_FACTORY_FOLDER).getFullPathName());
}

juce::File getStageFolder()
{
    return toFile(AMBIREX_STAGE_FOLDER);
}

juce::File getBuildFolder()
{
    return toFile(AMBIREX_BUILD_FOLDER);
}

juce::File getSourceFolder()
{
    return toFile(AMBIREX_SOURCE_FOLDER);
}

juce::File getScreenshotFile(const juce::String& fileName)
{
    const auto folder = getBuildFolder().getChildFile("screenshots");
    folder.createDirectory();
    return folder.getChildFile(fileName);
}
} // namespace ostrel::test
