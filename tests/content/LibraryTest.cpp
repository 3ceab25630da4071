/*
 * Fills the sandbox's factory and user trees with tiny items, loads them through VeridomeDCLoader
 * and checks what the library then holds, logs, plays and deletes. Most tests write items first
 * and call start(), which loads both trees. Others call a load method on a single folder, which
 * replaces or adds one entry in a running library. Entries are handed out as shared snapshots, so
 * a test can hold one while the library moves on. The later tests follow the files behind an
 * entry: when they are read, when cached responses are dropped, and which tree a removal may
 * touch.
 */
#include "content/files/ContentLocations.h"
#include "dsp/render/RoomResponses.h"
#include "images/EmbeddedResources.h"
#include "images/MRImagesContainer.h"
#include "storage/Json.h"
#include "tests/content/ContentTrees.h"
#include "tests/images/WorkerDrawings.h"
#include "tests/support/Waiting.h"

#include <thread>

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using Library = ContentTrees;

// Reads the four bytes at offset 8 of a block, least significant first, so the block needs at
// least 12 bytes. The result is optional to compare directly with the elements of a fingerprint,
// which are empty where nothing can be played.
std::optional<std::uint32_t> getCrc(const std::string& block)
{
    return juce::ByteOrder::littleEndianInt(block.data() + 8);
}

// The rate is part of the resource's name, as in DEC_nh999_default_VST_48000_bin. The bytes are
// copied by their size, because binary data may contain zeros.
std::string getBuiltInDecoder(const std::string& rate)
{
    auto size = 0;
    const auto* data = getNamedResource(("DEC_nh999_default_VST_" + rate + "_bin").c_str(), size);
    return {data, static_cast<std::size_t>(size)};
}

TEST_F(Library, LoadsEveryKindAndTheUsersItemsWin)
{
    writeItem(factory("Spaces/a"), asPreview(makeSpace(3, "Coming")));
    writeItem(factory("Spaces/b"), makeSpace(5, "Factory"));
    writeItem(factory("Spaces/c"), makeSpace(9, "Last"));
    writeItem(factory("Spaces/d"), makeSpace(2, "Second", 1, 2));
    writeItem(user("Spaces/5_Mine"), makeSpace(5, "Mine"));
    writeItem(factory("Headphones/a"), makeHeadphones(5, "Same ID as a space"));
    writeItem(user("Headphones/a"), makeHeadphones(20, "Cans", 4));
    writeItem(user("Headphones/b"),
              withoutFile(withoutFile(asPreview(makeHeadphones(21, "Soon")), "Big.jpg"), "HP_44100.wav"));
    writeItem(factory("BinauralProfiles/a"), makeProfile(30, "First", true));
    writeItem(user("BinauralProfiles/a"), makeProfile(31, "Later", true));
    writeItem(factory("Compensations"), makeBundle({40}));
    const auto library = start();

    EXPECT_THAT(toVector(getLogMessages()), IsEmpty());
    EXPECT_THAT(getKeys(library->getAllSpaces()), ElementsAre(2, 3, 5, 9));
    // Neither 2, which has the lowest ID, nor 3, which is a preview, becomes the default. The
    // folder shows that the user's copy of 5 has replaced the factory's.
    EXPECT_EQ(library->findDefaultSpace()->folder, user("Spaces/5_Mine"));
    // Both profiles are marked as default; the one in the user tree prevails over the factory's.
    EXPECT_EQ(library->getDefaultProfile()->description.ID, 31);
    EXPECT_THAT(getKeys(library->getAllBinauralProfiles()), ElementsAre(30, 31));
    EXPECT_EQ(library->getHeadphonesResponses(20)->at44100.getSample(0, 0), 4.0f);
    EXPECT_EQ(library->getHeadphonesResponses(20)->at48000.getSample(0, 0), 2.0f);
    // A preview without its response file still has an entry, with empty responses, whereas an ID
    // that is not among the headphones gives a null pointer.
    EXPECT_EQ(library->getHeadphonesResponses(21)->at48000.getNumSamples(), 0);
    EXPECT_EQ(library->getHeadphonesResponses(40), nullptr);

    using enum eDCType;
    // ID 5 belongs to a space and to headphones, and the space is reported. A profile's ID, such
    // as 30, counts as no content type.
    for (const auto& [id, kind] : {std::pair(5, Spaces), {20, Headphones}, {40, Compensations}, {30, None}})
        EXPECT_EQ(library->getContentType(id), kind) << id;
}

TEST_F(Library, ABrokenItemIsLoggedLeftOutAndLeftAlone)
{
    const auto space = makeSpace(1, "A"), headphones = makeHeadphones(1, "A"), profile = makeProfile(1, "A", true);
    const auto wav = headphones.at("HP_48000.wav"), block = profile.at("DEC_48000.bin");
    const juce::String invalid = "Validation failed for ";

    // What the names that lead outside would find.
    writeItem(user("Spaces/good"), makeSpace(2, "Good"));
    writeItem(user("Headphones/good"), makeHeadphones(2, "Good"));
    writeItem(user("BinauralProfiles/good"), makeProfile(2, "Good", false));

    // Each row spoils one thing in a set of files that is otherwise complete, so the message can
    // come only from that fault. The names that lead outside point at files that exist in the good
    // items, so they are refused for where they lead and not because nothing is there.
    const std::tuple<const char*, FileSet, juce::String> cases[] = {
        {"Spaces/deeper", {{"sub/Description.json", "{}"}}, "Can not find Description.json file in "},
        {"Spaces/not-enciphered", withFile(space, description, "{plain"), "Could not parse "},
        {"Spaces/no-systems", withText(space, description, "PlaybackSystemsJSONs", "x"), invalid},
        {"Spaces/no-tile", withoutFile(space, "Tile 1.jpg"), invalid},
        {"Spaces/unnamed-tile", withText(space, description, "Tile 1.jpg", ""), invalid},
        {"Spaces/picture-outside", withText(space, description, "Wide.jpg", "../good/Wide.jpg"), invalid},
        {"Spaces/system-outside", withText(space, description, "Far.json", "../good/Far.json"), "Could not parse "},
        {"Spaces/blocks-outside", withText(space, "Far.json", R"(BaseName": ")", R"(BaseName": "../good/)"), invalid},
        {"Spaces/view-outside", withText(space, "Far.json", "Soundbox", "../good/Soundbox"), invalid},
        {"Headphones/empty", withFile(headphones, description, ""), "Could not parse "},
        {"Headphones/no-big-picture", withoutFile(headphones, "Big.jpg"), invalid},
        {"Headphones/one-rate", withoutFile(headphones, "HP_48000.wav"), invalid},
        {"Headphones/cut", withFile(headphones, "HP_48000.wav", wav.substr(0, wav.size() - 1)), invalid},
        {"Headphones/not-finite", withFile(headphones, "HP_48000.wav", makeWav({NAN}, 48000)), invalid},
        {"Headphones/outside", withText(headphones, description, R"("HP")", R"("../good/HP")"), invalid},
        {"BinauralProfiles/garbled", withFile(profile, description, "{]"), "Can not parse file "},
        {"BinauralProfiles/bad-crc", withFile(profile, "DEC_48000.bin", block.substr(0, block.size() - 1) + "!"),
         invalid},
        {"BinauralProfiles/cut", withFile(profile, "DEC_48000.bin", block.substr(0, 100)), invalid},
        {"BinauralProfiles/outside", withText(profile, description, R"("DEC")", R"("../good/DEC")"), invalid}};

    juce::StringArray expected;

    for (const auto& [path, files, message] : cases)
    {
        const auto folder = writeItem(user(path), files);
        // The message names the description if the item has one at its top level, and otherwise
        // the folder. Spaces/deeper has its description in a subfolder only, so its folder is
        // named.
        expected.add(message
                     + (files.contains(description) ? folder.getChildFile(description) : folder).getFullPathName());
    }

    // Taken before the start, so that the comparison at the end covers both the loading and the
    // cleaning: neither may delete or rewrite a broken item.
    const auto before = readTree(getUserRootFolder());
    const auto library = start();
    cleanUserContentFolders(true);

    // The order in which folders are scanned is not part of what is checked, but a missing,
    // additional or repeated message fails.
    EXPECT_THAT(toVector(getLogMessages()), testing::UnorderedElementsAreArray(expected.begin(), expected.end()));
    EXPECT_THAT(getKeys(library->getAllSpaces()), ElementsAre(2));
    EXPECT_THAT(getKeys(library->getAllHeadphones()), ElementsAre(2));
    EXPECT_THAT(getKeys(library->getAllBinauralProfiles()), ElementsAre(2));
    EXPECT_TRUE(readTree(getUserRootFolder()) == before);
}

TEST_F(Library, ADescriptionWithAGreatManyUnknownKeysIsLoadedWithoutThemOrAHang)
{
    const auto withKeys = [](int id, int keyCount)
    {
        auto files = makeHeadphones(id, "Cans");
        juce::var own;
        EXPECT_TRUE(parseJson(files.at(description), own).wasOk());

        std::string keys;
        // Starts at the number of keys that the description already has, so that the total comes
        // to keyCount.
        for (int i = own.getDynamicObject()->getProperties().size(); i < keyCount; ++i)
            keys += "\"x" + std::to_string(i) + "\": 0, ";
        // Puts the filler in front of the item's own keys, so a reader has to get past it to find
        // them. The filler ends with a comma, and substr(1) drops the old opening brace.
        files[description] = "{" + keys + files.at(description).substr(1);
        return files;
    };
    const auto few = writeItem(user("Headphones/a"), withKeys(20, 1'000));
    const auto many = writeItem(user("Headphones/b"), withKeys(21, 400'000));

    VeridomeDCLoader library;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(library.loadHeadphoneFolder(few, true));
    EXPECT_TRUE(library.loadHeadphoneFolder(many, true));
    EXPECT_LT(std::chrono::steady_clock::now() - started, hangLimit);
    EXPECT_THAT(getKeys(library.getAllHeadphones()), ElementsAre(20, 21));
    EXPECT_EQ(library.getHeadphones(21)->description.Name, "Cans");
}

TEST_F(Library, ABrokenPlaybackSystemUsesUpNoPosition)
{
    writeItem(user("Spaces/a"), withFile(makeSpace(1, "A"), "Near.json", "?"));
    const auto space = start()->getSpace(1);

    // Positions count from 1 over the systems that could be read. Near.json would have been 1 and
    // Far.json 2; without Near, Far moves up to 1.
    EXPECT_THAT(getKeys(space->playbackSystems), ElementsAre(1));
    // Looks up by the system's own ID, 9, which does not depend on its position.
    EXPECT_EQ(space->findPlaybackSystem(9)->Name, "Far");
    EXPECT_THAT(toVector(getLogMessages()), ElementsAre("Could not parse playback system json file: "
                                                        + user("Spaces/a/Near.json").getFullPathName()));
}

TEST_F(Library, EveryKeyInARecordFindsItsPicture)
{
    // The space and the dot in the folder's name must not keep the pictures from being found.
    writeItem(factory("Spaces/7_Big hall v1.0"), makeSpace(7, "Hall"));
    writeItem(user("Headphones/8_Cans"), makeHeadphones(8, "Cans"));

    VeridomeDCLoader library;
    library.registerContentImages();
    library.loadAllContent();
    // The first call came before there was any content, so the loaded items need this one. Space
    // 9, loaded afterwards, has to get its pictures registered without a further call.
    library.registerContentImages();
    ASSERT_TRUE(library.loadSpaceFolder(writeItem(user("Spaces/9_New"), makeSpace(9, "New")), true));

    const auto getWidth = [&](const juce::String& key)
    { return library.getImages().getImage(key)->getBounds().getWidth(); };
    const auto headphones = library.getHeadphones(8)->description;
    // The underscore of 8_Cans is gone from the key, and the space and the dot of Tile 1.jpg have
    // become underscores.
    EXPECT_EQ(headphones.TileImage, "8CansTile_1_jpg");
    EXPECT_EQ(getWidth(headphones.BigImage), 24);

    for (const auto& [id, space] : library.getAllSpaces())
    {
        // The test pictures differ in width, 16 for the tile, 32 for the wide one and 24 for the
        // system's view, so a key that led to the wrong picture would show.
        EXPECT_EQ(getWidth(space->TileImage), 16);
        EXPECT_EQ(getWidth(space->PreviewDialogImage), 32);
        EXPECT_EQ(getWidth(space->playbackSystems.at(2).ImageName), 24);
    }
}

TEST_F(Library, StartsTheWorkerForDrawingsWithContentThatShowsSomeAndNoneWithout)
{
    writeItem(factory("Spaces/7_Hall"), makeSpace(7, "Hall"));
    {
        VeridomeDCLoader library;
        library.loadAllContent();
        library.registerContentImages();
        // Looking for a worker before decoding has ended could miss one that is started late.
        ASSERT_TRUE(waitUntil([&] { return !library.getImages().isDecoding(); }));
        EXPECT_THAT(findWorkerProcesses(getpid()), IsEmpty());
    }

    // Before any picture is read, as soon as the library is: the worker is ready by the time that an editor opens.
    const auto drawing =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="8"><rect width="24" height="8"/>)"
        R"(</svg>)";
    writeItem(
        user("Headphones/8_Cans"),
        withFile(withText(makeHeadphones(8, "Cans"), "Description.json", "Big.jpg", "Big.svg"), "Big.svg", drawing));
    VeridomeDCLoader library;
    library.loadAllContent();
    std::vector<long> workers;
    // Keeps the list of the last attempt, so that the worker found here can be compared with the
    // one that is running after the drawing.
    EXPECT_TRUE(waitUntil([&] { return (workers = findWorkerProcesses(getpid())).size() == 1; }));

    // The editor that opens draws in it.
    library.registerContentImages();
    auto* big = library.getImages().getImage(library.getHeadphones(8)->description.BigImage)->getOutsideDrawing();
    ASSERT_NE(big, nullptr);
    // The lookup gives a null image until the worker has delivered the drawing in this size, hence
    // the wait.
    EXPECT_TRUE(waitUntil([&] { return !big->find({24, 8}, nullptr).isNull(); }));
    // The same process ID means that the worker started early did the drawing and no second one
    // was started.
    EXPECT_EQ(findWorkerProcesses(getpid()), workers);
}

TEST_F(Library, APreviewNeverDisplacesAPlayableItem)
{
    writeItem(factory("Spaces/a"), makeSpace(1, "Plays"));
    writeItem(user("Spaces/1_A"), asPreview(makeSpace(1, "Preview")));
    writeItem(factory("Headphones/a"), makeHeadphones(2, "Plays"));
    const auto library = start();

    // Being in the user tree and having the higher version, 2, do not help a preview against a
    // playable item. The load returns false and the entry stays.
    EXPECT_FALSE(library->loadHeadphoneFolder(
        writeItem(user("Headphones/2_A"), asPreview(makeHeadphones(2, "Preview", 2))), false));
    EXPECT_EQ(library->getSpace(1)->Name, "Plays");
    EXPECT_EQ(library->getHeadphones(2)->description.Name, "Plays");
}

TEST_F(Library, AReplacedSpaceKeepsWhatTheUserChoseAndHeldEntriesDoNotChange)
{
    const auto folder = writeItem(user("Spaces/1_A"), makeSpace(1, "Old"));
    const auto library = start();
    // Holds the entry from before the changes. The setters and the load below must put new entries
    // in place and not write to this one, which other threads may be reading.
    const auto held = library->getSpace(1);

    library->setFavouriteSpace(1, true);
    library->setSelectedPlaybackSystem(1, 9);
    ASSERT_TRUE(library->loadSpaceFolder(writeItem(folder, makeSpace(1, "New", 2)), true));

    const auto describeFlags = [](const auto& space)
    { return std::tuple(space->isFavourite, space->isNew, space->selectedPlaybackSystem); };
    // 7 is the system selected at first, and the held entry still says so after 9 was chosen.
    EXPECT_EQ(describeFlags(held), std::tuple(false, false, 7));
    EXPECT_EQ(describeFlags(library->getSpace(1)), std::tuple(true, true, 9));

    library->clearNewFlag(eDCType::Spaces, 1);
    // A load that fails must keep the old entry together with its flags, including the new flag
    // just cleared.
    EXPECT_FALSE(library->loadSpaceFolder(writeItem(folder, {{description, "broken"}}), true));
    EXPECT_EQ(describeFlags(library->getSpace(1)), std::tuple(true, false, 9));
}

TEST_F(Library, RenderInputsFollowSystemRateAndProfile)
{
    const auto space = makeSpace(1, "A"), standard = makeProfile(30, "Default", true),
               own = makeProfile(31, "Own", false, 0.5f);
    writeItem(user("Spaces/1_A"), space);
    writeItem(user("BinauralProfiles/31"), own);
    const auto library = start();
    // The fingerprint holds the checksums of the direct block, the diffuse block and the decoder,
    // in this order.
    const auto getCrcs = [&](RoomSelection selection, double rate)
    { return library->getRenderInputs(selection, rate).getFingerprint(); };

    // A selection is space, profile and system, and profile 0 asks for the default. Only profile
    // 31 is loaded so far, and it is not a default, so there is no decoder.
    EXPECT_EQ(library->getRenderInputs({1, 0, 7}, 48000.0).decoder, nullptr);
    library->loadBinauralProfile(writeItem(user("BinauralProfiles/30"), standard));

    // The default profile, by its own ID or by none, plays the built-in decoders and not its files.
    ASSERT_NE(getCrc(standard.at("DEC_48000.bin")), getCrc(getBuiltInDecoder("48000")));
    EXPECT_THAT(getCrcs({1, 0, 7}, 48000.0),
                ElementsAre(getCrc(space.at("Near_DIR_48000.bin")), getCrc(space.at("Near_DIF_48000.bin")),
                            getCrc(getBuiltInDecoder("48000"))));
    EXPECT_EQ(getCrcs({1, 30, 9}, 44100.0)[2], getCrc(getBuiltInDecoder("44100")));
    EXPECT_THAT(getCrcs({1, 31, 9}, 44100.0),
                ElementsAre(getCrc(space.at("Far_DIR_44100.bin")), getCrc(space.at("Far_DIF_44100.bin")),
                            getCrc(own.at("DEC_44100.bin"))));
    // There are files for 44100 and 48000 only, so at another rate all three are empty. The same
    // goes for an unknown profile with an unknown system.
    EXPECT_THAT(getCrcs({1, 0, 7}, 96000.0), testing::Each(std::nullopt));
    EXPECT_THAT(getCrcs({1, 99, 2}, 48000.0), testing::Each(std::nullopt));

    const auto parameters = library->getRoomParameters({1, 0, 9});
    EXPECT_EQ(std::tuple(parameters->T60, parameters->T60target_perc, parameters->DIFgain_dB),
              std::tuple(0.5f, 80.0f, -3.0f));
    EXPECT_THAT(parameters->LoudnessModel_params, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(library->getRoomParameters({1, 0, 2}));
}

TEST_F(Library, RenderFilesAreReadWhenFirstPlayedAndKeptUntilTheirItemChanges)
{
    const auto folder = writeItem(user("Spaces/1_A"), makeSpace(1, "A"));
    const auto profile = writeItem(user("BinauralProfiles/31"), makeProfile(31, "Own", false));
    const auto library = start();
    const RoomResponseCache::Key key{{1, 31, 7}};
    const auto getInputs = [&] { return library->getRenderInputs(key.selection, 48000.0); };

    // Changes the file after the library has loaded the item but before anything has asked for it.
    // That the inputs are then not playable shows that the file is read only on the first request.
    writeItem(folder, {{"Near_DIF_48000.bin", makeEncoderBytes(0.0f)}});
    EXPECT_FALSE(getInputs().isPlayable());
    writeItem(folder, makeSpace(1, "A"));
    // Restoring the files is not enough, because the failed read is kept as well. Only loading the
    // folder again makes the library read them anew.
    EXPECT_FALSE(getInputs().isPlayable());
    library->loadSpaceFolder(folder, false);
    const auto inputs = getInputs();
    EXPECT_TRUE(inputs.isPlayable());

    const std::function<void()> changes[] = {
        [&] { library->loadSpaceFolder(folder, false); }, [&] { library->loadBinauralProfile(profile); },
        [&] { library->removeBinauralProfilesNotIn({}); }, [&] { library->removeSpacesNotIn({}); }};

    // The order matters: the reloads need the items in place, so the removals come last. Each
    // round stores the response again under the same key and inputs, so a miss can only come from
    // the change.
    for (const auto& change : changes)
    {
        library->getResponseCache().store(key, inputs, std::make_shared<RoomResponses>());
        change();
        EXPECT_EQ(library->getResponseCache().find(key, inputs), nullptr);
    }

    // With the space removed, a new request finds no diffuse block, while the inputs fetched
    // earlier are still held here.
    EXPECT_EQ(getInputs().diffuse, nullptr);
}

TEST_F(Library, RemovalDeletesFromTheUserTreeOnly)
{
    for (const auto& [root, id] :
         {std::pair(getFactoryRootFolder(), 1), {getUserRootFolder(), 2}, {getUserRootFolder(), 3}})
    {
        writeItem(root.getChildFile("Spaces/" + juce::String(id)), makeSpace(id, "A"));
        writeItem(root.getChildFile("Headphones/" + juce::String(id)), makeHeadphones(id, "A"));
        // Only profile 3 is a default one, which is why it survives the removal with an empty list
        // below.
        writeItem(root.getChildFile("BinauralProfiles/" + juce::String(id)), makeProfile(id, "A", id == 3));
    }

    writeItem(user("Compensations"), makeBundle({4}));
    const auto factoryFiles = readTree(getFactoryRootFolder());
    const auto library = start();
    library->setFavouriteSpace(3, true);
    library->removeSpacesNotIn({3});
    library->removeHeadphonesNotIn({3});
    library->removeBinauralProfilesNotIn({});

    // Space 1 leaves the library too, although its files are in the factory tree and stay there.
    EXPECT_THAT(getKeys(library->getAllSpaces()), ElementsAre(3));
    EXPECT_THAT(getKeys(library->getAllHeadphones()), ElementsAre(3));
    EXPECT_THAT(getKeys(library->getAllBinauralProfiles()), ElementsAre(3));

    for (const auto* kind : {"Spaces", "Headphones", "BinauralProfiles"})
        EXPECT_THAT(toVector(findItemFolders(user(kind))), ElementsAre(user(kind).getChildFile("3")));

    library->clearUserContent();
    // The favourites are the user's choices and not content, so their file is the only one left.
    EXPECT_THAT(getKeys(readTree(getUserRootFolder())), ElementsAre("Favourites/Spaces.xml"));
    EXPECT_EQ(library->getContentType(3), eDCType::None);
    EXPECT_EQ(library->getContentType(4), eDCType::None);
    // The default profile stays loaded even though its files have been deleted from the user tree,
    // so there is still one to play with.
    EXPECT_EQ(library->getDefaultProfile()->description.ID, 3);
    EXPECT_TRUE(readTree(getFactoryRootFolder()) == factoryFiles);
}

TEST_F(Library, AListingBringsInWhatAnotherInstanceHasWritten)
{
    writeItem(user("Spaces/1_A"), asPreview(makeSpace(1, "A")));
    writeItem(user("Spaces/2_B"), makeSpace(2, "B"));
    writeItem(user("Spaces/5_E"), makeSpace(5, "Withdrawn"));
    const auto library = start();
    const auto untouched = library->getSpace(2);

    writeItem(user("Spaces/1_A"), makeSpace(1, "A"));
    writeItem(user("Spaces/3_C"), asPreview(makeSpace(3, "C")));
    writeItem(user("Spaces/4_D"), makeSpace(4, "Not listed"));
    // Of the listed spaces, 1 has become playable on disk and 3 is new. 4 is on disk but not
    // listed, so it stays out, and 5 is no longer listed, so it goes.
    library->followSpacesListing({}, {1, 2, 3});

    EXPECT_THAT(getKeys(library->getAllSpaces()), ElementsAre(1, 2, 3));
    EXPECT_TRUE(library->getSpace(1)->isPlayable());
    // Compares pointers: an item that has not changed keeps its very entry and is not loaded
    // again.
    EXPECT_EQ(library->getSpace(2), untouched);
}

TEST_F(Library, ReadersSeeWholeEntriesWhileItemsComeAndGo)
{
    // The items lie in the factory tree, where a removal leaves the files alone, so each round
    // below can load them again.
    const auto space = writeItem(factory("Spaces/a"), makeSpace(1, "A"));
    const auto headphones = writeItem(factory("Headphones/a"), makeHeadphones(2, "B"));
    writeItem(factory("Compensations"), makeBundle({3}));
    const auto library = start();

    const auto read = [&](const std::stop_token& stop)
    {
        while (!stop.stop_requested())
        {
            for (const auto& [id, entry] : library->getAllSpaces())
                ASSERT_EQ(entry->playbackSystems.size(), 2u);

            const auto responses = library->getHeadphonesResponses(2);
            // Null is right while the headphones are removed; responses that are there must hold
            // their samples.
            ASSERT_TRUE(responses == nullptr || responses->at44100.getSample(0, 0) == 1.0f);
            // Unlike the headphones, the compensation may not be missing for a moment, even while
            // its reload is running.
            ASSERT_NE(library->getCompensation(3), nullptr);
            // The results of these calls are ignored: they are here to run alongside the loads and
            // removals. The last one also writes, so two threads change the selection at once.
            library->getRenderInputs({1, 0, 7}, 48000.0);
            library->getImages().getImage("aWide_jpg");
            library->setSelectedPlaybackSystem(1, 9);
        }
    };

    // Declared after the library, so they are stopped and joined before it is destroyed.
    const std::jthread first(read), second(read);

    for (int round = 0; round < 30; ++round)
    {
        library->restartCompensationsLoad({});
        library->removeSpacesNotIn({});
        library->removeHeadphonesNotIn({});
        ASSERT_TRUE(library->loadSpaceFolder(space, true) && library->loadHeadphoneFolder(headphones, true));
    }
}
} // namespace
} // namespace ostrel::test
