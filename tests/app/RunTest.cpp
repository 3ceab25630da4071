/*
 * Starts the run command as a user would: with file names, without a display, and on a desktop
 * with a sound server of its own. For the desktop, a tone plays on the left channel only, and the
 * monitor of the speakers is recorded to find out whether the effect is in the path. After each
 * way of ending, the server must have its former default sink again and no sink of the program
 * left.
 */
#include "tests/app/ProgramFixture.h"
#include "tests/support/VirtualDisplay.h"

namespace ostrel::test
{
namespace
{
class SlowRun : public ProgramFixture
{
protected:
    const juce::String run = getSourceFolder().getChildFile("run").getFullPathName();
};

/** A desktop whose loudspeakers are a null sink of a real sound server, with a tone playing on its left channel. */
class SlowDesktop : public SlowRun
{
protected:
    void SetUp() override
    {
        // The program's audio device is then the server too, as on any desktop.
        setVariable("ALSA_CONFIG_PATH", std::nullopt);
        // The server has only just been started and may not answer yet, so the command is repeated
        // until it succeeds, which also shows that the player can connect.
        ASSERT_TRUE(waitUntil([] { return Process({"pactl", "set-default-sink", "speakers"}).wait() == 0; }));

        tone.clear(1, 0, tone.getNumSamples());
        tone.applyGain(0.05f);
        // One second repeated a hundred times. It holds 1000 whole periods, so the repeats join
        // without a click that would disturb the measured level.
        writeWav(in,
                 makeAudio(2, 48000 * 100, [this](int channel, int i) { return tone.getSample(channel, i % 48000); }));
        player.emplace(juce::StringArray{"paplay", "--latency-msec=200", in});
    }

    /** Whether the right loudspeaker comes to play the tone as loud as the effect must make it there. */
    bool hearsTheEffect() const
    {
        const auto expectedDb = measureLevelDb(computeOutput(tone, {}), 1000.0);

        return waitUntil(
            [&]
            {
                // 384000 bytes are 48000 frames of two 4-byte floats, exactly the second that is
                // read below.
                succeed({"sh", "-c",
                         R"(parec -d speakers.monitor --format=float32le --rate=48000 --channels=2 --latency-msec=50 \
                            2> /dev/null | head -c 384000 > "$0")",
                         out});
                juce::FileInputStream recording(out);
                Audio heard(2, 48000);

                // The samples are interleaved: value 5 is channel 1 of frame 2.
                for (int i = 0; i < 2 * heard.getNumSamples(); ++i)
                    heard.setSample(i % 2, i / 2, recording.readFloat());

                // A recording that caught the effect still coming in misses this narrow bound, and
                // the next second is tried.
                return std::abs(measureLevelDb(heard, 1000.0) - expectedDb) < 0.01;
            });
    }

    static bool isAsItWas()
    {
        return succeed({"pactl", "get-default-sink"}) == "speakers"
               && !succeed({"pactl", "list", "short", "sinks"}).contains("ambirex");
    }

    const VirtualDisplay display;
    // Members are destroyed in reverse order, so the player ends before the server that it plays
    // to.
    Process server{{"pulseaudio", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=another",
                    "--load=module-null-sink sink_name=speakers format=float32le rate=48000"}};
    Audio tone = makeSine(1000.0, 48000);
    std::optional<Process> player;
};
} // namespace

TEST_F(SlowRun, PlaysAFileNamedFromTheWorkingFolderAndRefusesABadOneInOneLine)
{
    const auto input = withLength(makeNoise(2, 3000), 6000);
    writeWav(getPath("my mix.wav"), input);
    // The name is relative and holds a space, so it has to reach the program both whole and
    // resolved from the folder given here.
    succeed({"env", "--chdir", getPath(""), run, "my mix.wav", "out.wav"});
    EXPECT_LT(getErrorDb(readWav(out), computeOutput(input, {})), -80.0);

    Process refusal({run, in, out});
    EXPECT_EQ(refusal.wait(), 1);
    EXPECT_EQ(refusal.getOutput(), in + " does not exist.\n");
}

TEST_F(SlowRun, WithoutADisplayPlaysTheExampleToAFileAndSaysWhere)
{
    // The last two lines must be the paths of the example and of its result, in this order;
    // anything may be printed before them.
    auto lines = juce::StringArray::fromLines(succeed({run}));
    lines.trim();
    ASSERT_GE(lines.size(), 2);

    const auto original = withLength(readWav(lines[lines.size() - 2]), 20000);
    EXPECT_LT(getErrorDb(readWav(lines[lines.size() - 1]), computeOutput(original, {})), -80.0);
}

TEST_F(SlowDesktop, SoundsThroughTheEffectUntilTheProgramEndsInAnyWay)
{
    for (const auto signal : {SIGINT, SIGTERM, SIGKILL})
    {
        Process running(run);
        ASSERT_TRUE(hearsTheEffect()) << running.getOutput();
        running.signal(signal);

        // A killed process cannot tidy up after itself, so the former state may return a little
        // later and is waited for. After the other signals it must be there as soon as the process
        // has ended.
        if (signal == SIGKILL)
        {
            EXPECT_TRUE(waitUntil([] { return isAsItWas() && peek(0x00) == 0; }));
            continue;
        }

        EXPECT_EQ(running.wait(), 0) << running.getOutput();
        EXPECT_TRUE(isAsItWas());
    }
}

TEST_F(SlowDesktop, ComesBackAfterTheStreamIsCutAndIsRestoredAfterACrash)
{
    Process running(run);
    ASSERT_TRUE(hearsTheEffect()) << running.getOutput();

    // The first recording client listed is taken for the one to cut. Text without a number gives
    // 0, and kill() with 0 would signal the test's whole process group, hence the check before it.
    const auto clients = succeed({"pactl", "list", "source-outputs"});
    const auto recorder = clients.fromFirstOccurrenceOf("application.process.id = \"", false, false).getIntValue();
    ASSERT_TRUE(recorder > 0 && kill(recorder, SIGKILL) == 0) << clients;
    ASSERT_TRUE(hearsTheEffect()) << running.getOutput();

    const auto child =
        succeed({"pgrep", "--parent", juce::String(running.getId()), "--exact", "ambirex"}).getIntValue();
    ASSERT_TRUE(child > 0 && kill(child, SIGKILL) == 0);
    // The command passes on its child's death in the way of a shell: 128 + 9 = 137.
    EXPECT_EQ(running.wait(), 128 + SIGKILL);
    EXPECT_TRUE(isAsItWas());
}
} // namespace ostrel::test
