#pragma once

#include "tests/processor/content/TestContent.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
/** The built program and the stand-in, with the test content, on a machine without a sound card. */
class ProgramFixture : public testing::Test
{
protected:
    ProgramFixture();

    static juce::String getPath(const juce::String& nameInSandbox);
    static void writeWav(const juce::String& path, const Audio& audio, int sampleRate = 48000, int bits = 32);

    /** Also expects 32-bit floats at this rate. */
    static Audio readWav(const juce::String& path, int sampleRate = 48000);

    /** The audio at another length: cut short, or followed by silence. */
    static Audio withLength(Audio audio, int length);

    /** Runs a command that must succeed, and gives its output without the last line end. */
    static juce::String succeed(const juce::StringArray& command);

    /** A word of the shared block. */
    static std::uint32_t peek(size_t offset);

    /** Returns once the program has logged that it is processing. */
    std::unique_ptr<Process> startProgram() const;

    const juce::String program = getStageFolder().getChildFile("bin/ambirex").getFullPathName();
    const juce::String standIn = getBuildFolder().getChildFile("tools/apo/ambirex-apo").getFullPathName();
    const juce::String in = getPath("in.wav"), out = getPath("out.wav");
};
} // namespace ostrel::test
