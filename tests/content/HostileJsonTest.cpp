#include "content/files/DescriptionFiles.h"
#include "content/library/RoomSettings.h"
#include "storage/Json.h"
#include "storage/JsonLimits.h"
#include "tests/content/ContentTrees.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/SanitizedBuild.h"

#include <ctime>
#include <functional>

namespace ostrel::test
{
namespace
{
constexpr std::size_t largestFileBytes = std::size_t{32} << 20;

/** Seconds of the calling thread's processor time, which a busy machine does not stretch. */
double getReadingSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/** `element` `times` times, in an array. */
std::string arrayOf(int times, const std::string& element)
{
    return "["
           + repeatText(
               times, [&](int) { return element; }, ",")
           + "]";
}

/** What reads one hostile document: true if it was read, false if it was refused. */
using Reading = std::function<bool()>;

/** Reads the text as parseJson does, with the text made beforehand. */
Reading parsing(const std::string& text)
{
    return [made = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))]
    {
        juce::var value;
        return parseJson(made, value).wasOk();
    };
}

/** Loads the description of a space whose `PlaybackSystemsJSONs` are these, with the files beside it. */
Reading loadingSpace(const char* folder, const std::string& systems, int expectedSystems,
                     const FileSet& extraFiles = {})
{
    auto files =
        withText(makeSpace(1, "Hall"), description, R"([{"Name": "Near.json"}, {"Name": "Far.json"}])", systems);
    for (const auto& [path, bytes] : extraFiles)
        files[path] = bytes;

    return [item = writeItem(ContentTrees::user(folder), files), expectedSystems]
    {
        const auto space = loadDescription<SpaceContentDescription>(item);
        EXPECT_EQ(space ? std::ssize(space->playbackSystems) : -1, space ? expectedSystems : -1);
        return space.has_value();
    };
}

/** The room equalisers of many spaces, every band of each touched, as the saved state holds them. */
std::string writeRoomEqualisers(int spaces)
{
    RoomSettings settings;
    for (int id = 0; id < spaces; ++id)
        settings.changeBand(id, id % 7, [id](EQBandParams& band) { band.gain = static_cast<float>(id % 24) - 12.0f; });
    return toJsonText(settings.getEQBundle(), JsonLayout::Compact).toStdString();
}

struct HostileDocument
{
    const char* what;
    std::function<Reading()> prepare;
    bool isRead;
};

std::vector<HostileDocument> getHostileDocuments()
{
    const auto megabyteString = '"' + std::string(JsonLimits::stringBytes - 8, 'x') + '"';
    const auto largeSystemFile = R"({"ID": 7, "Name": "Main", "Padding": )" + arrayOf(30, megabyteString) + "}";

    return {
        {"32 MB of keys that the product does not know",
         []
         {
             return parsing("{"
                            + repeatText(
                                2'600'000, [](int i) { return "\"k" + std::to_string(i) + "\":0"; }, ",")
                            + "}");
         },
         true},
        {"32 MB of one key that it knows, set again and again: each counts as a value",
         []
         {
             return parsing("{"
                            + repeatText(
                                3'300'000, [](int) { return std::string(R"("ID":1)"); }, ",")
                            + "}");
         },
         false},
        {"32 MB of arrays within one another",
         [] { return parsing(std::string(largestFileBytes / 2, '[') + std::string(largestFileBytes / 2, ']')); },
         false},
        {"a string of 32 MB", [] { return parsing("[\"" + std::string(largestFileBytes - 4, 'x') + "\"]"); }, false},
        {"32 strings of a megabyte", [=] { return parsing(arrayOf(32, megabyteString)); }, true},
        {"5 million empty objects", [] { return parsing(arrayOf(5'000'000, "{}")); }, false},
        {"8 million numbers", [] { return parsing(arrayOf(8'000'000, "1")); }, false},
        {"the most numbers that a document may hold",
         [] { return parsing(arrayOf(static_cast<int>(JsonLimits::values) - 1, "1")); }, true},
        {"the room equalisers of 10,000 spaces, every one touched", [] { return parsing(writeRoomEqualisers(10'000)); },
         true},
        {"a description of 400,000 keys",
         []
         {
             return loadingSpace("Spaces/keys",
                                 "[], "
                                     + repeatText(
                                         400'000, [](int i) { return "\"x" + std::to_string(i) + "\": 0"; }, ", ")
                                     + R"(, "PlaybackSystemsJSONs": [{"Name": "Near.json"}])",
                                 1);
         },
         true},
        {"a description of 100,000 playback systems",
         [] { return loadingSpace("Spaces/many", arrayOf(100'000, R"({"Name": "Near.json"})"), 0); }, false},
        {"a description of 1,000,000 playback systems",
         [] { return loadingSpace("Spaces/more", arrayOf(1'000'000, R"({"Name": "Near.json"})"), 0); }, false},
        {"a description that names one main.json of 30 MB 20 times",
         [=] {
             return loadingSpace("Spaces/again", arrayOf(20, R"({"Name": "main.json"})"), 20,
                                 {{"main.json", largeSystemFile}});
         },
         true},
    };
}

using HostileJson = ContentTrees;

TEST_F(HostileJson, IsReadOrRefusedWithinItsTimeAndMemory)
{
    // Seconds-long holds of the thread that reads are what this catches; the benchmarks measure the speed.
    const auto mostSeconds = isSanitizedBuild ? 20.0 : 2.0;
    const auto mostHeld = 4 * largestFileBytes;

    for (const auto& [what, prepare, isRead] : getHostileDocuments())
    {
        SCOPED_TRACE(what);
        const auto reading = prepare();

        const AllocationCounter allocations;
        const auto start = getReadingSeconds();
        EXPECT_EQ(reading(), isRead);
        EXPECT_LE(getReadingSeconds() - start, mostSeconds);
        EXPECT_LE(allocations.getPeakHeldBytes(), mostHeld);
    }
}
} // namespace
} // namespace ostrel::test
