#include "tests/app/ProgramFixture.h"

#include <map>

namespace ostrel::test
{
namespace
{
class Render : public ProgramFixture
{
protected:
    Audio render(const Audio& input, int sampleRate = 48000)
    {
        writeWav(in, input, sampleRate);
        succeed({standIn, "render", program, in, out});
        return readWav(out, sampleRate);
    }

    // The text of every file below the folder by its full path, so that comparing two such maps
    // shows files that were added, removed or changed.
    static std::map<juce::String, juce::String> readFiles(const juce::String& folder)
    {
        std::map<juce::String, juce::String> files;

        for (const auto& file : juce::File(getPath(folder)).findChildFiles(juce::File::findFiles, true))
            files[file.getFullPathName()] = file.loadFileAsString();

        return files;
    }
};
} // namespace

TEST_F(Render, IsTheSavedSoundFromTheFirstFrameToTheEndOfTheTail)
{
    const std::pair<const char*, Sound> cases[] = {
        {"", {}},
        {R"(kSpatialEngineOn="1" kHeadphoneCompensation="41")",
         {.sampleRate = 44100, .realTimeEngine = true, .compensationMix = 1.0}},
        {R"(kSelectedEnvironment="31")", {.emulation = true}}};
    const auto input = makeNoise(2, 9000);

    for (const auto& [selections, sound] : cases)
    {
        // 9000 frames of noise within 14000 leave 5000 frames in which only the tail sounds.
        const auto expected = computeOutput(withLength(input, 14000), sound);

        // The latency setting must not matter to a file: both texts are held to the same expected
        // sound.
        for (const auto* settings : {"{}", R"({"zero_latency": false})"})
        {
            writeStateFile(selections);
            writeText(getSettingsFile(), settings);
            EXPECT_LT(getErrorDb(withLength(render(input, sound.sampleRate), 14000), expected), -80.0)
                << selections << settings;
        }
    }
}

TEST_F(Render, AtHigherRatesIsAsEarlyAsAtTheBaseRate)
{
    // The same 20 ms burst at each rate: 960 frames at 48000 Hz, 1920 at 96000 Hz. Dividing the
    // frame by the factor keeps pitch and envelope the same in time, and the squared sine lets the
    // burst begin and end at zero.
    const auto makeBurst = [](int factor)
    {
        return makeAudio(
            2, 960 * factor,
            [factor](int, int i)
            { return std::sin(0.3 * i / factor) * std::pow(std::sin(std::numbers::pi * i / 960 / factor), 2); });
    };
    const auto expected = computeOutput(withLength(makeBurst(1), 4000), {});

    for (const auto factor : {2, 4})
    {
        const auto output = withLength(render(makeBurst(factor), 48000 * factor), 4000 * factor);
        // Frame 2i at 96000 Hz falls on the same instant as frame i at 48000 Hz. Taking every
        // second or fourth frame thus allows a direct comparison, in which a different delay would
        // show as an error.
        const auto atBaseRate =
            makeAudio(2, 4000, [&](int channel, int i) { return output.getSample(channel, i * factor); });
        EXPECT_LT(getErrorDb(atBaseRate, expected), -45.0) << factor;
    }
}

TEST_F(Render, PlaysMonoFromBothSidesAndOfACutFileWhatIsThere)
{
    const auto mono = makeNoise(1, 5000);
    const auto expected = render(makeAudio(2, 4000, [&](int, int i) { return mono.getSample(0, i); }));

    writeWav(in, mono, 48000, 24);
    // A mono frame of 24 bits takes 3 bytes, so this cuts off the last 1000 of 5000 frames, while
    // the header still announces them all. The expected sound is made of the 4000 that remain, on
    // both channels.
    std::filesystem::resize_file(in.toStdString(), juce::File(in).getSize() - 3 * 1000);
    succeed({standIn, "render", program, in, out});
    ASSERT_EQ(readWav(out).getNumSamples(), expected.getNumSamples());
    EXPECT_LT(getErrorDb(readWav(out), expected), -100.0);
}

TEST_F(Render, EndsEvenIfTheSpaceCannotBeLoaded)
{
    // The files are damaged before the program starts. The render must still exit with 0 and give
    // at least the length of its input.
    for (const auto& file : juce::File(getPath("factory/Spaces")).findChildFiles(juce::File::findFiles, true, "*.bin"))
        file.replaceWithText("damaged");

    EXPECT_GE(render(makeNoise(2, 100)).getNumSamples(), 100);
}

TEST_F(Render, DisturbsNeitherARunningProgramNorTheUsersFiles)
{
    writeStateFile(R"(kSelectedEnvironment="12")");
    auto before = readFiles("documents");
    render(makeNoise(2, 100));
    EXPECT_EQ(readFiles("documents"), before);

    const auto running = startProgram();
    // The other rate would show in the shared block if the render touched it: the running program
    // must still be processing at 48000 Hz, with nothing written to its stream.
    render(makeNoise(2, 100), 44100);
    EXPECT_EQ(peek(0x00), 1);
    EXPECT_EQ(peek(0x04), 48000);
    EXPECT_EQ(peek(0x0C), 0);
}

TEST_F(Render, RefusesBadFilesInOneLineAndWritesNothing)
{
    writeWav(in, makeNoise(2, 100));
    writeWav(getPath("empty.wav"), Audio(2, 0));
    writeWav(getPath("surround.wav"), makeNoise(6, 100));
    writeWav(getPath("slow.wav"), makeNoise(2, 100), 32000);
    writeText(getPath("text.wav"), "Nothing to hear in here.");
    writeText(getPath("results/kept.wav"), "An earlier result.");
    const auto before = readFiles("results");

    // Input, output and a part of the complaint. The folder "results" serves as a bad input and as
    // a bad output, and "kept.wav" is an earlier result that a refusal must not touch.
    const std::array<const char*, 3> cases[] = {{"missing.wav", "results/new.wav", "missing.wav does not exist"},
                                                {"results", "results/new.wav", "results cannot be read"},
                                                {"text.wav", "results/new.wav", "text.wav holds no WAV audio"},
                                                {"empty.wav", "results/new.wav", "empty.wav holds no WAV audio"},
                                                {"surround.wav", "results/new.wav", "has 6 channels"},
                                                {"slow.wav", "results/kept.wav", "32000 Hz is not processed"},
                                                {"in.wav", "results/no/folder.wav", "folder.wav cannot be written"},
                                                {"in.wav", "results", "results cannot be written"},
                                                {"in.wav", "in.wav", "would replace the input"}};

    for (const auto& [input, output, complaint] : cases)
    {
        Process process({standIn, "render", program, getPath(input), getPath(output)});
        EXPECT_EQ(process.wait(), 1);
        EXPECT_TRUE(process.getOutput().contains(complaint)) << process.getOutput();
        // The line end that closes the message is trimmed first; one that is left would mean a
        // second line.
        EXPECT_FALSE(process.getOutput().trimEnd().containsChar('\n')) << process.getOutput();
        EXPECT_EQ(readFiles("results"), before) << complaint;
    }
}
} // namespace ostrel::test
