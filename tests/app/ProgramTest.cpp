#include "tests/app/ProgramFixture.h"
#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"
#include "tests/support/VirtualDisplay.h"

namespace ostrel::test
{
namespace
{
constexpr size_t processingOffset = 0x00, writeIndexOffset = 0x0C;

class Program : public ProgramFixture
{
protected:
    /** With the effect switched off, every frame that is lost, doubled or out of place shows. */
    static void bypass() { writeStateFile({}, R"(<PARAM id="Plugin State" value="0"/>)"); }
};
} // namespace

TEST_F(Program, AndTheStandInGiveTheSamplesOfThePlugIn)
{
    writeStateFile(R"(kSelectedEnvironment="12" kHeadphoneCompensation="41")", R"(<PARAM id="Volume" value="-3"/>)");
    const auto input = withLength(makeNoise(2, 30000), 40000);
    writeWav(in, input);

    PluginHost host;
    const auto plugin = host.createInstance();
    prepare(*plugin, 48000.0);
    playUntilSteady(*plugin);
    const auto expected = play(*plugin, input);

    // The first pass fades the room in.
    const auto running = startProgram();
    // Every attempt plays the whole input again and overwrites the output file, until one pass is
    // free of the fade and matches the steady plug-in.
    EXPECT_TRUE(waitUntil(
        [&]
        {
            succeed({standIn, "play", in, out});
            return getErrorDb(readWav(out), expected) < -110.0;
        }));
    EXPECT_EQ(readWav(out).getNumSamples(), input.getNumSamples());
}

TEST_F(Program, PlaysRawSamplesThatArriveInPiecesOfAnySize)
{
    bypass();
    const auto samples = makeNoise(1, 60000);
    const juce::MemoryBlock bytes(samples.getReadPointer(0), sizeof(float) * samples.getNumSamples());
    juce::File(in).replaceWithData(bytes.getData(), bytes.getSize());

    const auto running = startProgram();
    EXPECT_EQ(succeed({standIn, "rate"}), "48000");
    succeed({"sh", "-c", R"(dd bs=1001 status=none < "$1" | "$0" raw 48000 > "$2")", standIn, in, out});
    EXPECT_TRUE(juce::File(out).hasIdenticalContentTo(in));

    Process atAnotherRate({standIn, "raw", "44100"});
    EXPECT_EQ(atAnotherRate.wait(), 1);
    EXPECT_EQ(atAnotherRate.getOutput(), "The program runs at 48000 Hz, not at 44100 Hz.\n");
}

TEST_F(Program, LiveSoundSkipsWhatAStalledReaderWouldHoldBack)
{
    const auto running = startProgram();
    succeed({"sh", "-c", R"(mkfifo "$1" && exec 3<> "$1" && head -c 4000000 /dev/zero | "$0" live 48000 >&3)", standIn,
             out});
}

TEST_F(Program, MayBeKilledAndStartedAgainWithoutTheLossOfAFrame)
{
    bypass();
    const auto input = makeNoise(2, 400000);
    writeWav(in, input);

    // The client starts before the program and outlives two of its runs, so it has to wait for a
    // program at the beginning and again after each signal.
    Process client({standIn, "play", in, out});
    auto running = startProgram();

    for (const auto signal : {SIGKILL, SIGTERM})
    {
        // The signal must fall into the stream, not before it. A client that has ended also ends
        // the wait, and its exit code is checked after the loop.
        ASSERT_TRUE(waitUntil([&] { return peek(writeIndexOffset) > 20000 || !client.isRunning(); }));
        running->signal(signal);
        running->wait();
        running = startProgram();
    }

    ASSERT_EQ(client.wait(), 0) << client.getOutput();
    EXPECT_TRUE(isIdentical(readWav(out), input));
}

TEST_F(Program, AStandInThatIsKilledLeavesNothingInItsSuccessorsStream)
{
    bypass();
    writeWav(in, makeNoise(2, 20000, 1));
    const auto running = startProgram();
    // A stopped program takes nothing from the block, so the first client's samples are still
    // there when that client is killed. The two noises have different seeds, which makes any
    // leftover show in the second output.
    running->signal(SIGSTOP);

    Process first({standIn, "play", in, out});
    ASSERT_TRUE(waitUntil([] { return peek(writeIndexOffset) > 0; }));
    first.signal(SIGKILL);
    first.wait();

    const auto input = makeNoise(2, 20000, 2);
    writeWav(in, input);
    Process second({standIn, "play", in, out});
    running->signal(SIGCONT);

    ASSERT_EQ(second.wait(), 0) << second.getOutput();
    EXPECT_TRUE(isIdentical(readWav(out), input));
}

TEST_F(Program, EndsCleanlyOnASignalAndKeepsWhatAPlugInSavedMeanwhile)
{
    const VirtualDisplay display;

    for (const auto signal : {SIGTERM, SIGINT})
    {
        const auto running = startProgram();
        // Written while the program runs, as a plug-in would. The signal's number makes the text
        // differ between the two rounds, so the file of the first cannot pass for that of the
        // second.
        writeStateFile("kSelectedEnvironment=\"12\" note=\"" + juce::String(signal) + "\"");
        const auto savedMeanwhile = getStateFile().loadFileAsString();

        running->signal(signal);
        EXPECT_EQ(running->wait(), 0) << running->getOutput();
        EXPECT_EQ(peek(processingOffset), 0);
        EXPECT_EQ(getStateFile().loadFileAsString(), savedMeanwhile);
        EXPECT_TRUE(juce::File(getPath("home/.config/OSTREL/Ambirex 2.settings")).existsAsFile());
    }
}

TEST_F(Program, KeepsItsDeviceSetUpAndOutlivesADeviceThatKeepsNoTime)
{
    const juce::File settings = getPath("home/.config/OSTREL/Ambirex 2.settings");
    writeText(settings, R"(<ProgramSettings><DEVICESETUP deviceType="ALSA" audioOutputDeviceName="Nowhere"
                           audioInputDeviceName="" audioDeviceRate="44100"/></ProgramSettings>)");
    // A null device accepts samples without waiting for them to be played, so it gives the program
    // no clock to run by.
    writeText(getPath("alsa.conf"), R"(pcm.nowhere { type null hint { show on description "Nowhere" } })");
    setVariable("ALSA_CONFIG_PATH", getPath("alsa.conf"));
    bypass();

    const auto running = startProgram();
    const auto hasDeviceThread = [&] {
        return succeed({"ps", "-L", "-o", "comm=", juce::String(running->getId())}).contains("JUCE ALSA");
    };
    ASSERT_TRUE(waitUntil(std::not_fn(hasDeviceThread)));

    const auto input = makeNoise(2, 20000);
    // The rate comes from the saved set-up, although its device is no longer in use.
    writeWav(in, input, 44100);
    succeed({standIn, "play", in, out});
    EXPECT_TRUE(isIdentical(readWav(out, 44100), input));

    running->signal(SIGTERM);
    EXPECT_EQ(running->wait(), 0);
    EXPECT_TRUE(settings.loadFileAsString().contains(R"(audioOutputDeviceName="Nowhere")"));
}

TEST_F(Program, KeepsDamagedSettingsAsideAndWritesItsOwnBeside)
{
    const juce::File settings = getPath("home/.config/OSTREL/Ambirex 2.settings");
    const juce::String damaged = R"(<ProgramSettings windowPlace="1 2 3 4"><DEVICESETUP deviceType=)";
    writeText(settings, damaged);

    const auto running = startProgram();
    const auto findKept = [&]
    { return settings.getParentDirectory().findChildFiles(juce::File::findFiles, false, "Ambirex 2.settings.bad-*"); };
    // The damaged file has to be set aside while the program is still running; the new settings
    // are read only after its end.
    ASSERT_TRUE(waitUntil([&] { return findKept().size() == 1; }));
    running->signal(SIGTERM);
    EXPECT_EQ(running->wait(), 0);

    EXPECT_EQ(findKept()[0].loadFileAsString(), damaged);
    EXPECT_TRUE(settings.loadFileAsString().contains("<ProgramSettings"));
}

TEST_F(Program, UsesNoDisplayButTheOneItIsGiven)
{
    const VirtualDisplay display;
    succeed({program, "--has-display"});
    EXPECT_EQ(Process({"env", "--unset=DISPLAY", program, "--has-display"}).wait(), 1);
}

TEST_F(Program, ASecondOneLeavesTheBlockToTheFirst)
{
    const auto running = startProgram();
    Process second(program);
    EXPECT_EQ(second.wait(), 1);
    EXPECT_EQ(second.getOutput(), "OSTREL Ambirex is running already.\n");
    EXPECT_EQ(peek(processingOffset), 1);
}
} // namespace ostrel::test
