#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ostrel::test
{
/** A folder of its own, with the environment pointed into it: home, documents, an empty factory root, the temporary
    folder, the log and a shared block of its own; no backend, resolver, analytics, display or sound server.

    Every test runs in one without asking. A benchmark makes its own.
*/
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::optional<juce::String> outerTemporaryFolder;
};

/** A DISPLAY that names no server. Were it unset, JUCE would connect to :0, which may be another test's, and would end
    the process when that server ends. */
inline constexpr auto noDisplay = "none";

/** The folder of the sandbox in force, for any files of the test's own. */
juce::File getSandboxFolder();

/** The variables, as "NAME=value", that give a process of its own a user of its own in `folder` of the sandbox: home,
    documents, log and shared block, which go with the sandbox. The documents folder becomes this process's too, so
    that what the test stores there is that user's. */
juce::StringArray makeOwnUser(const juce::File& folder);

/** Sets a variable of the environment, or unsets it, for this process and those it starts. */
void setVariable(const char* name, const std::optional<juce::String>& value);

/** Makes the generated factory tree the factory root. The test program must depend on the target factory_content. */
void useFactoryContent();

/** The installed product: bin/, lib/vst3/ and share/. The test program must depend on the target stage. */
juce::File getStageFolder();

juce::File getBuildFolder();
juce::File getSourceFolder();

/** A picture for a person to look at: `fileName` in the build folder's `screenshots`, which is made if need be. */
juce::File getScreenshotFile(const juce::String& fileName);
} // namespace ostrel::test
