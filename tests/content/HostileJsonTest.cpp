#include "content/files/DescriptionFiles.h"
#include "content/library/RoomSettings.h"
#include "storage/ContentCodec.h"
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
    auto text = "[" + repeatPiece(static_cast<std::size_t>(times), element + ",");
    text.back() = ']';
    return text;
}

/** What `make` writes for 0 to `times` - 1, with `between` between each two. */
std::string numbered(int times, const std::function<void(std::string&, int)>& make, std::string_view between)
{
    std::string text;
    for (int i = 0; i < times; ++i)
    {
        if (i > 0)
            text += between;
        make(text, i);
    }
    return text;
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

    // Enciphered as it stands, with all its keys: writeItem would write it anew, through the reader.
    const auto text = juce::Base64::toBase64(files.at(description).data(), files.at(description).size());
    const juce::MemoryBlock plain(text.toRawUTF8(), text.getNumBytesAsUTF8());
    const auto item = writeItem(ContentTrees::user(folder), withoutFile(files, description));
    const auto enciphered = ContentCodec::encrypt(plain, ContentCodec::getKeyText());
    EXPECT_TRUE(item.getChildFile(description).replaceWithData(enciphered.getData(), enciphered.getSize()));

    return [item, expectedSystems]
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
    // Under a sanitizer, the documents whose cost is in their bytes alone are a quarter of the size, each still past
    // the bound that refuses it: the same paths, at a tenth of the speed.
    constexpr int shrink = isSanitizedBuild ? 4 : 1;
    static_assert(1'000'000 / shrink + 2 > JsonLimits::containers && 8'000'000 / shrink + 1 > JsonLimits::values);
    const auto megabyteString = '"' + std::string(JsonLimits::stringBytes - 8, 'x') + '"';
    const auto largeSystemFile =
        R"({"ID": 7, "Name": "Main", "Padding": )" + arrayOf(32 / shrink - 2, megabyteString) + "}";

    return {
        {"32 MB of keys that the product does not know",
         []
         {
             return parsing(
                 "{"
                 + numbered(
                     2'600'000 / shrink,
                     [](std::string& text, int i) { text.append("\"k").append(std::to_string(i)).append("\":0"); }, ",")
                 + "}");
         },
         true},
        {"32 MB of one key that it knows, set again and again: each counts as a value",
         []
         {
             auto text = "{" + repeatPiece(3'300'000, R"("ID":1,)");
             text.back() = '}';
             return parsing(text);
         },
         false},
        {"32 MB of arrays within one another",
         [] {
             return parsing(std::string(largestFileBytes / 2 / shrink, '[')
                            + std::string(largestFileBytes / 2 / shrink, ']'));
         },
         false},
        {"a string of 32 MB", [] { return parsing("[\"" + std::string(largestFileBytes / shrink - 4, 'x') + "\"]"); },
         false},
        {"32 strings of a megabyte", [=] { return parsing(arrayOf(32 / shrink, megabyteString)); }, true},
        {"5 million empty objects", [] { return parsing(arrayOf(5'000'000 / shrink, "{}")); }, false},
        {"8 million numbers", [] { return parsing(arrayOf(8'000'000 / shrink, "1")); }, false},
        {"the most numbers that a document may hold",
         [] { return parsing(arrayOf(static_cast<int>(JsonLimits::values) - 1, "1")); }, true},
        {"the room equalisers of 10,000 spaces, every one touched", [] { return parsing(writeRoomEqualisers(10'000)); },
         true},
        {"a description of 400,000 keys",
         []
         {
             return loadingSpace("Spaces/keys",
                                 "[], "
                                     + numbered(
                                         400'000,
                                         [](std::string& text, int i)
                                         { text.append("\"x").append(std::to_string(i)).append("\": 0"); },
                                         ", ")
                                     + R"(, "PlaybackSystemsJSONs": [{"Name": "Near.json"}])",
                                 1);
         },
         true},
        {"a description of 100,000 playback systems",
         [] { return loadingSpace("Spaces/many", arrayOf(100'000, R"({"Name": "Near.json"})"), 0); }, false},
        {"a description of 1,000,000 playback systems",
         // Deciphering it costs the most; under a sanitizer a quarter of them are still past the bound on objects.
         [] { return loadingSpace("Spaces/more", arrayOf(1'000'000 / shrink, R"({"Name": "Near.json"})"), 0); }, false},
        {"a description that names one main.json of 30 MB 20 times, each a position of its own",
         [=] {
             return loadingSpace("Spaces/again", arrayOf(20, R"({"Name": "main.json"})"), 20,
                                 {{"main.json", largeSystemFile}});
         },
         true},
    };
}

class HostileJson : public ContentTrees, public testing::WithParamInterface<std::size_t>
{};

// Each document is a test of its own, made when it runs, so that each takes the sanitized builds well within a test's
// time.
TEST_P(HostileJson, IsReadOrRefusedWithinItsTimeAndMemory)
{
    // Seconds-long holds of the thread that reads are what this catches; the benchmarks measure the speed.
    const auto mostSeconds = isSanitizedBuild ? 20.0 : 2.0;
    const auto mostHeld = 4 * largestFileBytes;

    const auto documents = getHostileDocuments();
    const auto& [what, prepare, isRead] = documents.at(GetParam());
    SCOPED_TRACE(what);
    const auto reading = prepare();

    const AllocationCounter allocations;
    const auto start = getReadingSeconds();
    EXPECT_EQ(reading(), isRead);
    EXPECT_LE(getReadingSeconds() - start, mostSeconds);
    EXPECT_LE(allocations.getPeakHeldBytes(), mostHeld);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileJson, testing::Range(std::size_t{0}, getHostileDocuments().size()));
} // namespace
} // namespace ostrel::test
