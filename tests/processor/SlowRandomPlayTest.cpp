#include "constants/ParameterNames.h"
#include "content/VeridomeDCLoader.h"
#include "content/VeridomeDCParserDownloader.h"
#include "storage/Locations.h"
#include "tests/content/items/TinyItems.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tools/https/HttpsServer.h"

#include <cmath>
#include <mutex>
#include <thread>

// One thread plays as a host does while others, seeded and bounded, change all that may change meanwhile. Run under
// the sanitizers, this finds the races and the faults of memory that no ordered test provokes.

namespace ostrel::test
{
namespace
{
using tools::HttpReply;
using tools::HttpRequest;

// What the threads choose from. The server hands out the new items, and new versions of the test content's hall and
// headphone emulation; 99 is known to nobody.
constexpr juce::int64 newSpace = 13;
constexpr juce::int64 newHeadphones = 32;
constexpr juce::int64 unknown = 99;
constexpr std::array downloadedSpaces{ids::hall, newSpace};
constexpr std::array downloadedHeadphones{ids::emulation, newHeadphones};
constexpr std::array environments{ids::studio, ids::hall, newSpace, ids::emulation, newHeadphones, unknown};
constexpr std::array playbackSystems{ids::studioNear, ids::studioFar, ids::hallStage, juce::int64{7}, unknown};
constexpr std::array compensations{juce::int64{0}, ids::compensation, unknown};
constexpr std::array profiles{ids::defaultProfile, ids::ownProfile, unknown};

/** The supported rates, and one that passes untouched. */
constexpr std::array rates{44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 32000.0};
constexpr std::array blockSizes{16, 256, 441, 1024, 4096};
constexpr int largestBlock = 4096;

/** Operations of each changing thread: enough for every kind of change to meet every other a few times. */
constexpr int operationsPerThread = 300;

template <typename Array>
auto pick(juce::Random& random, const Array& array)
{
    return array.at(static_cast<size_t>(random.nextInt(static_cast<int>(array.size()))));
}

float pickBetween(juce::Random& random, float low, float high)
{
    return low + random.nextFloat() * (high - low);
}

class SlowRandomPlay : public ProcessorFixture
{
protected:
    SlowRandomPlay()
    {
        tools::Certificate::forThisProcess().trustThrough(toPath(getSandboxFolder().getChildFile("trusted.pem")));
    }

    /** Asks for a new version of an item, as a click on "Download" does; a download of the same ID still under way
        refuses it. */
    template <typename Record>
    void startDownload(eDCType kind, juce::int64 id, int version)
    {
        Record record;
        record.ID = id;
        record.Name = "Item " + juce::String(id);
        record.Version = version;
        record.Sort = 1;
        record.Category = 2;
        record.DescriptionType = Record::previewType;
        record.TileImage = server.getUrl("/picture");
        record.PreviewDialogImage = server.getUrl("/picture");

        const auto link = server.getUrl((kind == eDCType::Spaces ? "/spaces/" : "/headphones/") + std::to_string(id)
                                        + "/" + std::to_string(version));
        juce::StringArray refusals;
        processor->getDownloader().startDownload(id, kind, link, refusals, record);
    }

    /** Packages at /spaces/ID/VERSION and /headphones/ID/VERSION, and a picture anywhere else. */
    static HttpReply serve(const HttpRequest& request)
    {
        const auto words = juce::StringArray::fromTokens(juce::String(request.path), "/", "");
        if (words.size() != 4)
            return HttpReply::content(makeJpeg(16, 8));

        const auto id = words[2].getIntValue();
        const auto version = words[3].getIntValue();
        const auto name = "Item " + std::to_string(id);
        return HttpReply::content(
            makeZip(words[1] == "spaces" ? makeSpace(id, name, version) : makeHeadphones(id, name, version)));
    }

    bool isDownloading() const
    {
        const auto& downloader = processor->getDownloader();
        return std::any_of(downloadedSpaces.begin(), downloadedSpaces.end(),
                           [&](auto id) { return downloader.isDownloading(id); })
               || std::any_of(downloadedHeadphones.begin(), downloadedHeadphones.end(),
                              [&](auto id) { return downloader.isDownloading(id); });
    }

    tools::HttpsServer server{serve};
};

TEST_F(SlowRandomPlay, OutputStaysFiniteWhileOtherThreadsSelectEditPrepareInstallPruneAndClear)
{
    startPlaying();

    // A host never prepares while a block plays: it holds a lock around both.
    std::mutex hostLock;
    std::atomic<bool> preparing{false};
    std::atomic<int> blocksPlayed{0};
    std::atomic<int> blocksNotFinite{0};

    std::jthread player(
        [&](const std::stop_token& stop)
        {
            juce::Random random(1);
            Audio buffer(2, largestBlock);

            while (!stop.stop_requested())
            {
                // The lock is not fair, so the player steps aside for a thread that waits to prepare.
                while (preparing)
                    std::this_thread::yield();

                const std::scoped_lock hostIsPlaying(hostLock);
                const auto length = 1 + random.nextInt(processor->getBlockSize());
                Audio block(buffer.getArrayOfWritePointers(), 2, length);
                const auto level = pickBetween(random, 0.0f, 4.0f);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < length; ++i)
                        block.setSample(channel, i, level * (random.nextFloat() - 0.5f));

                juce::MidiBuffer noMidi;
                processor->processBlock(block, noMidi);

                for (int channel = 0; channel < 2; ++channel)
                {
                    const auto* samples = block.getReadPointer(channel);
                    if (!std::all_of(samples, samples + length, [](float sample) { return std::isfinite(sample); }))
                        ++blocksNotFinite;
                }
                ++blocksPlayed;
            }
        });

    std::atomic<int> threadsDone{0};
    const auto repeat = [&](int seed, auto operation)
    {
        return std::jthread(
            [&, seed, operation]
            {
                juce::Random random(seed);
                for (int round = 0; round < operationsPerThread; ++round)
                {
                    // Changes come between blocks, not all within one of them.
                    const auto blocksBefore = blocksPlayed.load();
                    operation(random, round);
                    EXPECT_TRUE(waitUntil([&] { return blocksPlayed > blocksBefore + 1; }));
                }
                ++threadsDone;
            });
    };

    const auto select = [&](juce::Random& random, int)
    {
        switch (random.nextInt(7))
        {
            case 0:
                processor->selectEnvironment(pick(random, environments));
                break;
            case 1:
                processor->selectPlaybackSystem(pick(random, playbackSystems));
                break;
            case 2:
                processor->selectHeadphoneEmulation(pick(random, downloadedHeadphones));
                break;
            case 3:
                processor->selectHeadphoneCompensation(pick(random, compensations));
                break;
            case 4:
                processor->selectBinauralProfile(pick(random, profiles));
                break;
            case 5:
                processor->setSpatialEngineOn(random.nextBool());
                break;
            default:
                processor->setSpatialEngineOrder(random.nextBool() ? 5 : 3);
                break;
        }
    };

    // Bands from -1 to 7, so that some are out of range.
    const auto edit = [&](juce::Random& random, int)
    {
        const auto band = random.nextInt(9) - 1;
        const auto frequency = pickBetween(random, 10.0f, 30000.0f);
        const auto q = pickBetween(random, 0.05f, 20.0f);
        const auto gainDb = pickBetween(random, -30.0f, 30.0f);
        const auto space = pick(random, environments);

        switch (random.nextInt(9))
        {
            case 0:
                processor->setRoomEQBand(space, band, frequency, q, gainDb);
                break;
            case 1:
                processor->setRoomEQBandOn(space, band, random.nextBool());
                break;
            case 2:
                processor->setRoomEQOn(space, random.nextBool());
                break;
            case 3:
                processor->setOutputEQBand(band, frequency, q, gainDb);
                break;
            case 4:
                processor->setOutputEQBandOn(band, random.nextBool());
                break;
            case 5:
                processor->setRoominess(pickBetween(random, 0.0f, 2.0f));
                break;
            case 6:
                processor->setZeroLatency(random.nextBool());
                break;
            case 7:
                random.nextBool() ? processor->resetRoomEQ(space) : processor->resetOutEQ();
                break;
            default:
            {
                const auto& table =
                    random.nextBool() ? ParameterNameTables::publicParameters : ParameterNameTables::privateParameters;
                auto entry = table.begin();
                std::advance(entry, random.nextInt(static_cast<int>(table.size())));
                processor->getRangedParameter(entry->first).setValueNotifyingHost(random.nextFloat());
                break;
            }
        }
    };

    const auto prepareAgain = [&](juce::Random& random, int)
    {
        preparing = true;
        const std::scoped_lock hostIsPreparing(hostLock);
        prepare(*processor, pick(random, rates), pick(random, blockSizes));
        preparing = false;
    };

    // Each download is a newer version than all before it. Clearing is rare, since it leaves little to play.
    const auto changeContent = [&](juce::Random& random, int round)
    {
        auto& library = processor->getContentLibrary();
        const auto version = round + 2;

        switch (random.nextInt(11))
        {
            case 0:
            case 1:
            case 2:
                startDownload<SpaceContentDescription>(eDCType::Spaces, pick(random, downloadedSpaces), version);
                break;
            case 3:
            case 4:
            case 5:
                startDownload<HeadphonesContentDescription>(eDCType::Headphones, pick(random, downloadedHeadphones),
                                                            version);
                break;
            case 6:
            case 7:
                library.removeSpacesNotIn({ids::studio, random.nextBool() ? ids::hall : newSpace});
                break;
            case 8:
            case 9:
                library.removeHeadphonesNotIn({random.nextBool() ? ids::emulation : newHeadphones});
                break;
            default:
                processor->clearDynamicContent();
                break;
        }
    };

    {
        const std::array changers{repeat(2, select), repeat(3, edit), repeat(4, prepareAgain),
                                  repeat(5, changeContent)};

        // The message thread takes in finished downloads and tells the host and the editor meanwhile.
        ASSERT_TRUE(pumpUntil([&] { return threadsDone == static_cast<int>(changers.size()); }));
    }

    ASSERT_TRUE(pumpUntil([&] { return !isDownloading(); }));
    player.request_stop();
    player.join();

    EXPECT_EQ(blocksNotFinite.load(), 0);
    const auto requests = server.getRequests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const HttpRequest& request) { return request.path.starts_with("/spaces/"); }));
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const HttpRequest& request) { return request.path.starts_with("/headphones/"); }));

    // Whatever it went through, the processor comes to rest again.
    prepare(*processor, 48000.0);
    EXPECT_NO_THROW(playUntilSteady(*processor));
}

} // namespace
} // namespace ostrel::test
