/*
 * Prepares the sandbox in which the tests run the real program, and holds the steps they share.
 * The constructor lays out the content and hides the machine's sound devices before a test starts
 * any process. Audio then goes in and out as WAV files in the sandbox, while the state of a
 * running program is read straight from the shared block.
 */
#include "tests/app/ProgramFixture.h"

#include "platform/InstallationValues.h"
#include "platform/SharedMemory.h"

namespace ostrel::test
{
ProgramFixture::ProgramFixture()
{
    installTestContent();
    setVariable("ALSA_CONFIG_PATH", "/dev/null");
}

juce::String ProgramFixture::getPath(const juce::String& nameInSandbox)
{
    return getSandboxFolder().getChildFile(nameInSandbox).getFullPathName();
}

void ProgramFixture::writeWav(const juce::String& path, const Audio& audio, int sampleRate, int bits)
{
    // A file output stream starts at the end of an existing file, so a second WAV would land
    // behind the first.
    juce::File(path).deleteFile();
    const std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        new juce::FileOutputStream(path), sampleRate, audio.getNumChannels(), bits, {}, 0));
    ASSERT_TRUE(writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()));
}

Audio ProgramFixture::readWav(const juce::String& path, int sampleRate)
{
    const std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(new juce::FileInputStream(path), true));

    if (reader == nullptr)
        throw std::runtime_error("No WAV file: " + path.toStdString());

    EXPECT_EQ(reader->sampleRate, sampleRate);
    EXPECT_TRUE(reader->usesFloatingPointData && reader->bitsPerSample == 32 && reader->numChannels == 2);

    Audio audio(2, static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

Audio ProgramFixture::withLength(Audio audio, int length)
{
    audio.setSize(audio.getNumChannels(), length, true, true);
    return audio;
}

juce::String ProgramFixture::succeed(const juce::StringArray& command)
{
    Process process(command);
    EXPECT_EQ(process.wait(), 0) << command.joinIntoString(" ") << ": " << process.getOutput();
    return process.getOutput().trimEnd();
}

std::uint32_t ProgramFixture::peek(size_t offset)
{
    const platform::SharedMemory block(platform::getSharedAudioNames().block, 0x80048);
    // The offset counts bytes, the index words of four bytes: 0x0C reads word 3.
    return static_cast<const std::atomic<std::uint32_t>*>(block.getData())[offset / 4];
}

std::unique_ptr<Process> ProgramFixture::startProgram() const
{
    // Tests start the program more than once, and the line that an earlier run logged would end
    // the wait below at once.
    const juce::File log = getPath("log/AmbirexAPO.log");
    log.deleteFile();
    auto process = std::make_unique<Process>(juce::StringArray{program});
    EXPECT_TRUE(waitUntil([&] { return log.loadFileAsString().contains("SUCCESS") || !process->isRunning(); }));
    EXPECT_TRUE(process->isRunning()) << process->getOutput();
    return process;
}
} // namespace ostrel::test
