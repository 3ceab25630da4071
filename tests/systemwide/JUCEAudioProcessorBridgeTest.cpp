/*
 * Plays the peer at the other end of the bridge's shared block: the tests map the same memory,
 * write counters and samples by offset, call `exchange` and read back what it took and gave.
 * `start` lets the bridge create the block and then maps it, while a test that calls `map` first
 * makes the bridge meet a block that is already there. The log file is a second witness, which
 * `takeLog` reads and deletes.
 */
#include "systemwide/JUCEAudioProcessorBridge.h"

#include "platform/InstallationValues.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <regex>

namespace ostrel::test
{
namespace
{
// The block as the APO knows it: by its offsets.
constexpr size_t blockSize = 0x80048;
constexpr size_t processing = 0x00, rate = 0x04, channels = 0x08;
// Each ring holds 8192 frames of 32 bytes, 0x40000 bytes in all, so the input ring from 0x14 ends
// at 0x40014, where the output counters start, and the output ring from 0x4001C ends at 0x8001C.
constexpr size_t inWrite = 0x0C, inRead = 0x10, inFrames = 0x14;
constexpr size_t outWrite = 0x40014, outRead = 0x40018, outFrames = 0x4001C;

// Flips the sign of what it is given, so that processed samples can be told from copied and silent
// ones. The hook then runs in the middle of an `exchange`.
struct Negator : JUCEAudioProcessorBridge
{
    void processBridgeBlock(juce::dsp::AudioBlock<float> block) noexcept override
    {
        block.negate();

        if (whileProcessing)
            whileProcessing();
    }

    std::function<void()> whileProcessing;
};

class Bridge : public testing::Test
{
protected:
    void map(size_t size = blockSize) { memory.emplace(platform::getSharedAudioNames().block, size); }

    void start()
    {
        ASSERT_TRUE(bridge->initialize(44100.0));
        map();
    }

    char* bytes() { return static_cast<char*>(memory->getData()); }
    std::uint32_t& word(size_t offset) { return *reinterpret_cast<std::uint32_t*>(bytes() + offset); }

    // A frame takes eight floats whatever the channel count says: slot 1, channel 2 of the input
    // ring lies at 0x14 + 32 + 8 = 0x3C.
    float& sample(size_t frames, size_t slot, size_t channel)
    {
        return *reinterpret_cast<float*>(bytes() + frames + slot * 32 + channel * 4);
    }

    /** The lines since the last call, without their times and addresses. */
    std::string takeLog()
    {
        const auto file = getSandboxFolder().getChildFile("log/new/folder/AmbirexAPO.log");
        const auto text = file.loadFileAsString().toStdString();
        file.deleteFile();
        const auto timeless = std::regex_replace(text, std::regex(R"(\[\d\d:\d\d:\d\d\.\d\d\d\] (.*\n))"), "> $1");
        return std::regex_replace(timeless, std::regex("0x[0-9a-f]+"), "ADDRESS");
    }

    void SetUp() override
    {
        setVariable("AMBIREX_APO_LOG_PATH", getSandboxFolder().getChildFile("log/new/folder").getFullPathName());
    }

    // Declared before the bridge and so destroyed after it: the test's mapping is still there when
    // the bridge goes.
    std::optional<platform::SharedMemory> memory;
    std::optional<Negator> bridge{std::in_place};
};
} // namespace

TEST_F(Bridge, CreatesTheBlockAndLogsItsLife)
{
    start();
    EXPECT_EQ(std::string(bytes(), 12), std::string("\1\0\0\0\x44\xAC\0\0\2\0\0\0", 12));
    // The literal is split after the last \xFF because the A of AMBX would otherwise be read as
    // another hex digit.
    EXPECT_EQ(std::string(bytes() + 0x8003C, 12), std::string("\xFF\xFF\xFF\xFF"
                                                              "AMBX\2\0\0\0",
                                                              12));
    EXPECT_EQ(takeLog(), "> JUCEAudioProcessorBridge::initialize - starting (sampleRate=44100, channels=2)\n"
                         "> SharedAudioProcessorApp::Initialize - Created shared memory\n"
                         "> SharedAudioProcessorApp::Initialize - Initializing structure\n"
                         "> SharedAudioProcessorApp::Initialize - OK (memory at ADDRESS)\n"
                         "> JUCEAudioProcessorBridge::initialize - starting processing\n"
                         "> SharedAudioProcessorApp::StartProcessing - OK (sampleRate=44100, channels=2)\n"
                         "> JUCEAudioProcessorBridge::initialize - SUCCESS\n");

    bridge->shutdown();
    EXPECT_EQ(word(processing), 0);
    // One frame is offered by hand, so the zero shows that a bridge that was shut down ignores
    // even a header that says processing.
    word(processing) = word(inWrite) = 1;
    EXPECT_EQ(bridge->exchange(), 0);

    bridge.reset();
    EXPECT_EQ(takeLog(), "> JUCEAudioProcessorBridge::shutdown\n"
                         "> SharedAudioProcessorApp::StopProcessing - stopping\n"
                         "> SharedAudioProcessorApp::StopProcessing - stopping\n");
}

TEST_F(Bridge, InitialisesAnExistingBlockOnlyIfItsMagicIsWrong)
{
    constexpr std::uint32_t filler = 0x55555555;
    map();

    for (const auto hasMagic : {false, true})
    {
        std::fill_n(bytes(), blockSize, '\x55');
        std::copy_n(hasMagic ? "AMBX" : "AMBY", 4, bytes() + 0x80040);
        ASSERT_TRUE(bridge->initialize(96000.0));

        const auto log = takeLog();
        EXPECT_NE(log.find("Initialize - Opened existing shared memory\n"), log.npos);
        EXPECT_EQ(log.find("Initialize - Invalid magic, reinitializing\n") == log.npos, hasMagic);
        // The flag is a single byte: its three neighbours keep the filler.
        EXPECT_EQ(word(processing), 0x55555501);
        EXPECT_EQ(word(rate), 96000);
        EXPECT_EQ(word(0x8001C), filler);
        EXPECT_EQ(word(0x80044), hasMagic ? filler : 2);

        for (const auto offset : std::initializer_list<size_t>{inWrite, inRead, outWrite, outRead, 0x8002C, 0x80030})
            EXPECT_EQ(word(offset), 0) << offset;

        for (const auto offset : std::initializer_list<size_t>{inFrames, 0x80018, 0x80020, 0x80024, 0x80028, 0x80038})
            EXPECT_EQ(word(offset), hasMagic ? filler : 0) << offset;
    }
}

TEST_F(Bridge, LeavesABlockOfAnotherSizeAlone)
{
    map(4096);
    EXPECT_FALSE(bridge->initialize(48000.0));
    EXPECT_FALSE(bridge->isExchangeRunning());
    EXPECT_EQ(bridge->exchange(), 0);
    // Destroyed before the checks, so that they cover the destructor too: it neither writes to the
    // block nor logs a shutdown.
    bridge.reset();

    EXPECT_EQ(std::count(bytes(), bytes() + 4096, 0), 4096);
    EXPECT_EQ(takeLog(), "> JUCEAudioProcessorBridge::initialize - starting (sampleRate=48000, channels=2)\n"
                         "> SharedAudioProcessorApp::Initialize - CreateFileMappingW failed, error: 22\n"
                         "> JUCEAudioProcessorBridge::initialize - FAILED to initialize shared processor\n");
}

TEST_F(Bridge, FramesWrapRoundTheRingsAndOnlyTheFirstTwoChannelsAreProcessed)
{
    start();

    for (const std::uint32_t numChannels : {1, 2, 8})
    {
        word(channels) = numChannels;
        // Four frames wait in slots 8190, 8191, 0 and 1. The output counter stands at slot 8191
        // and overflows to 3, which keeps the slots in sequence since 8192 divides 2^32: the
        // frames land in 8191, 0, 1 and 2.
        word(inRead) = 8190;
        word(inWrite) = 8194;
        word(outRead) = word(outWrite) = 0xFFFFFFFF;

        for (size_t i = 0; i < 4 * 8; ++i)
            sample(inFrames, (8190 + i / 8) % 8192, i % 8) = static_cast<float>(i + 1);

        EXPECT_EQ(bridge->exchange(), 4);
        EXPECT_EQ(word(inRead), 8194);
        EXPECT_EQ(word(outWrite), 3);

        for (size_t i = 0; i < 4 * 8; ++i)
        {
            // With eight channels, 0 and 1 come back negated and 2 to 7 unchanged; with one, 1 to
            // 7 are silent.
            const auto gain = i % 8 >= numChannels ? 0.0f : i % 8 < 2 ? -1.0f : 1.0f;
            EXPECT_EQ(sample(outFrames, (8191 + i / 8) % 8192, i % 8), gain * static_cast<float>(i + 1)) << i;
        }
    }
}

TEST_F(Bridge, TakesAtMost2048FramesAndDropsWhatDoesNotFit)
{
    start();
    const AllocationCounter allocations;
    word(inWrite) = 3000;
    EXPECT_EQ(bridge->exchange(), 2048);
    EXPECT_EQ(bridge->exchange(), 952);
    EXPECT_EQ(bridge->exchange(), 0);
    EXPECT_EQ(word(outWrite), 3000);

    // The reader stands at 0, so 8190 frames count as unread and one more fits: the ring takes
    // 8191 at most. All ten input frames are still consumed, and nine are lost.
    word(outWrite) = 8190;
    word(inWrite) += 10;
    EXPECT_EQ(bridge->exchange(), 10);
    EXPECT_EQ(word(inRead), 3010);
    EXPECT_EQ(word(outWrite), 8191);
    EXPECT_EQ(allocations.getCount(), 0);
}

TEST_F(Bridge, TakesNothingWhileTheHeaderForbidsIt)
{
    start();
    word(inWrite) = 10;

    for (const auto& [isProcessing, numChannels] : {std::pair{0u, 2u}, {1, 0}, {1, 9}, {1, 0xFFFFFFFF}})
    {
        word(processing) = isProcessing;
        word(channels) = numChannels;
        EXPECT_EQ(bridge->exchange(), 0);
        EXPECT_EQ(word(inRead) + word(outWrite), 0);
    }
}

TEST_F(Bridge, APeerThatScribblesDuringACallbackCannotLeadItOutOfTheRings)
{
    start();
    const std::string trailer(bytes() + 0x8001C, 44);
    std::fill_n(bytes() + inFrames, 0x40000, '\x3F');
    juce::Random random(1);

    bridge->whileProcessing = [&]
    {
        for (const auto offset : {channels, inWrite, inRead, outWrite, outRead})
            word(offset) = static_cast<std::uint32_t>(random.nextInt());
    };

    for (std::uint32_t callback = 0; callback < 500; ++callback)
    {
        bridge->whileProcessing();
        // A random count would mostly make `exchange` take nothing, so a valid one from 1 to 8
        // goes back in before each call; the hook spoils it again during the callback.
        word(channels) = 1 + callback % 8;
        EXPECT_LE(bridge->exchange(), 2048);
    }

    EXPECT_EQ(std::string(bytes() + 0x8001C, 44), trailer);
}
} // namespace ostrel::test
