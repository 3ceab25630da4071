#include "constants/Product.h"
#include "tests/app/ProgramFixture.h"
#include "tests/ui/desktop/Desktop.h"
#include "tests/ui/desktop/EditorTwin.h"
#include "tools/backend/BackendStandIn.h"
#include "ui/editor/browser/ContentTile.h"
#include "ui/editor/common/Layout.h"

#include <algorithm>

namespace ostrel::test
{
namespace
{
constexpr auto windowTitle = "OSTREL Ambirex";
constexpr double heardAsComputedDb = -80.0;

/** The staged program on a desktop of its own, with the stand-in playing noise through it, and a person at the
    mouse who has never used it. */
class SlowNewUser : public ProgramFixture
{
protected:
    /** The noise is followed by silence, to that length, in which the room dies away before the next time. */
    explicit SlowNewUser(int length = 14000) : input(withLength(makeNoise(2, 9000), length)) { writeWav(in, input); }

    void start()
    {
        // The twin has a documents folder of its own, and this one's processes must not inherit it.
        program.emplace(juce::StringArray{"env", "AMBIREX_DOCUMENTS_FOLDER=" + documents, ProgramFixture::program});
        window = desktop.awaitWindow(windowTitle);
    }

    /** Where the program shows what the twin shows at this place of its editor. The window manager may have moved the
        window since the last time. */
    juce::Point<int> onScreen(juce::Point<int> inEditor) const { return desktop.getOrigin(window) + inEditor; }

    void click(const juce::String& control) { desktop.click(onScreen(twin->find(control))); }

    /** What the program shows at a place of its editor. */
    juce::Image look(juce::Rectangle<int> inEditor, const juce::String& name = "program-online") const
    {
        return desktop.takeScreenshot(name).getClippedImage(inEditor + onScreen({})).createCopy();
    }

    /** What the stand-in gets back from the program for the noise. */
    Audio listen()
    {
        succeed({standIn, "play", in, out});
        return readWav(out);
    }

    bool comesToSound(const Audio& expected)
    {
        return waitUntil([&] { return getErrorDb(listen(), expected) < heardAsComputedDb; });
    }

    /** Waits until the sound has moved away from `before` and stays put, and gives it. */
    Audio awaitNewSound(const Audio& before)
    {
        Audio now = listen();
        EXPECT_TRUE(waitUntil(
            [&]
            {
                const auto previous = std::exchange(now, listen());
                return getErrorDb(now, before) > -20.0 && getErrorDb(now, previous) < heardAsComputedDb;
            }));
        return now;
    }

    /** Where the editor shows what was chosen, with the pointer away: the name of the preset; all that lies below the
        top bar, above the tooltip line and left of the meters; and the chosen room's tile with its star, further
        right. The pointer does not always leave the top bar's controls as it found them. */
    std::vector<juce::Image> lookAtChoices(const juce::String& name)
    {
        const auto presetName = twin->locate("Preset").withTrimmedRight(30);
        const juce::Rectangle<int> views{0, 32, 796, 590};
        const auto tile = twin->locate<ContentTile>("Item 12");

        // The window manager may still move a window that has just been mapped, so its place is asked each time.
        const auto origin = onScreen({});
        desktop.moveAway();
        const auto screen = desktop.takeScreenshot(name);
        std::vector<juce::Image> areas;
        for (const auto& area : {presetName, views, tile})
            areas.push_back(screen.getClippedImage(area + origin).createCopy());
        return areas;
    }

    /** What the editor shows as chosen, once it has stopped changing. */
    std::vector<juce::Image> takeChoices(const juce::String& name)
    {
        std::vector<juce::Image> last, now = lookAtChoices(name);
        EXPECT_TRUE(waitUntil(
            [&]
            {
                last = std::exchange(now, lookAtChoices(name));
                return countDifferentPixels(last, now) == 0;
            }));
        return now;
    }

    /** Waits until the editor shows these choices in two looks running, and gives how many pixels differed from them
        in the last look that did not match, or 0. Two equal looks are not enough here: a window that has been mapped
        but not yet painted holds as still, while a loaded machine keeps its message thread from painting. */
    int awaitChoices(const std::vector<juce::Image>& expected, const juce::String& name)
    {
        int lastDifferent = 0;
        bool matchedBefore = false;
        const auto shown = waitUntil(
            [&]
            {
                const auto different = countDifferentPixels(lookAtChoices(name), expected);
                if (different != 0)
                    lastDifferent = different;
                return std::exchange(matchedBefore, different == 0) && different == 0;
            });
        return shown ? 0 : lastDifferent;
    }

    /** Copies the screenshots of a try that failed to names that a later try leaves alone: each name followed by
        "-failed-" and the first number that none of them has yet. */
    static void keepScreenshots(const juce::StringArray& names)
    {
        const auto keptAs = [](const juce::String& name, int number)
        { return getScreenshotFile(name + "-failed-" + juce::String(number) + ".png"); };
        int number = 1;
        while (std::any_of(names.begin(), names.end(), [&](const auto& name) { return keptAs(name, number).exists(); }))
            ++number;
        for (const auto& name : names)
            getScreenshotFile(name + ".png").copyFileTo(keptAs(name, number));
    }

    /** Counts the pixels that differ to the eye, area by area. */
    static int countDifferentPixels(const std::vector<juce::Image>& some, const std::vector<juce::Image>& others)
    {
        int different = 0;
        for (size_t i = 0; i < some.size(); ++i)
            different += Desktop::countDifferentPixels(some[i], others[i]);
        return different;
    }

    const Desktop desktop;
    const juce::String documents = getPath("documents");
    const Audio input;
    std::optional<Process> program;
    juce::String window;
    std::optional<EditorTwin> twin;
};
} // namespace

TEST_F(SlowNewUser, ChoosesAndShapesARoomKeepsItAsPresetAndFavouriteAndFindsItAllAfterARestart)
{
    start();
    twin.emplace(getSandboxFolder().getChildFile("twin"));
    desktop.takeScreenshot("program-first-start");
    ASSERT_TRUE(comesToSound(computeOutput(input, {})));

    desktop.click(onScreen(twin->find<ContentTile>("Item 12")));
    desktop.takeScreenshot("program-room-chosen");
    ASSERT_TRUE(comesToSound(computeOutput(input, {.playbackSystem = ids::hallStage})))
        << getErrorDb(listen(), computeOutput(input, {.playbackSystem = ids::hallStage})) << " "
        << getErrorDb(listen(), computeOutput(input, {})) << getStateFile().loadFileAsString();

    // All the way to "Less".
    desktop.drag(onScreen(twin->find("Room ambience")), {-400, 0});
    ASSERT_TRUE(comesToSound(computeOutput(input, {.playbackSystem = ids::hallStage, .ambience = 0.0})));
    const auto dry = listen();

    // Escape closes the equaliser right after the click that opened it, with no click inside it.
    const auto stage = look(Layout::stage, "program-stage");
    click("Edit room EQ");
    ASSERT_TRUE(waitUntil([&] { return countDifferentPixels({look(Layout::stage, "program-stage")}, {stage}) > 0; }));
    desktop.pressKeys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return countDifferentPixels({look(Layout::stage, "program-stage")}, {stage}) == 0; }));

    click("Edit room EQ");
    twin->click("Edit room EQ");
    desktop.takeScreenshot("program-room-eq");
    desktop.drag(onScreen(twin->find("B3")), {0, -60});
    const auto equalised = awaitNewSound(dry);
    click("Close");
    twin->click("Close");

    // A preset keeps the parameters, such as the volume.
    desktop.drag(onScreen(twin->find("Volume")), {0, -40});
    const auto louder = awaitNewSound(equalised);

    // "Save as..." is the last but one item of the menu, and the file chooser suggests a name.
    click("Preset");
    ASSERT_TRUE(waitUntil([&] { return desktop.hasWindow("menu"); }));
    desktop.pressKeys({"Up", "Up", "Return"});
    desktop.awaitWindow("Save preset");
    desktop.takeScreenshot("program-save-preset");
    desktop.pressKeys({"Return"});
    const auto preset = juce::File(documents).getChildFile("OSTREL/Ambirex 2/Presets/My preset.xml");
    ASSERT_TRUE(waitUntil([&] { return preset.existsAsFile(); }));

    // Quieter again, and then the preset, the only one there is, brings back what it keeps.
    desktop.drag(onScreen(twin->find("Volume")), {0, 80});
    awaitNewSound(louder);
    click("Next preset");
    ASSERT_TRUE(comesToSound(louder));

    // The choices are taken once the program has drawn the star of the favourite, away from the pointer.
    const auto star = twin->locate("Favourite Item 12");
    desktop.moveAway();
    const auto notFavourite = look(star, "program-favourite");
    click("Favourite Item 12");
    ASSERT_TRUE(waitUntil(
        [&]
        {
            desktop.moveAway();
            return countDifferentPixels({look(star, "program-favourite")}, {notFavourite}) > 0;
        }));
    const auto chosen = takeChoices("program-before-restart");

    desktop.pressKeys({"alt+F4"});
    ASSERT_EQ(program->wait(), 0) << program->getOutput();

    start();
    EXPECT_TRUE(comesToSound(louder));
    const auto different = awaitChoices(chosen, "program-after-restart");
    EXPECT_EQ(different, 0);
    if (different != 0)
        keepScreenshots({"program-before-restart", "program-after-restart"});
}

namespace
{
/** The same, with the backend's stand-in to talk to. */
class SlowNewUserOnline : public SlowNewUser
{
protected:
    // A factory room rings for two seconds.
    SlowNewUserOnline() : SlowNewUser(9000 + 3 * 48000)
    {
        useFactoryContent();
        backend.useInThisProcess(getSandboxFolder());

        // The stand-in takes seconds to make a room's package, and only the chosen one is wanted here.
        backend.setAutoDownload(tools::StandInIds::automaticSpace, false);

        // An offer of an update would stand in front of all else.
        backend.setNewestVersion(Product::versionText);
    }

    // Both tell the stand-in that they end.
    ~SlowNewUserOnline() override
    {
        twin.reset();
        program.reset();
    }

    tools::BackendStandIn backend{1.0};
};
} // namespace

TEST_F(SlowNewUserOnline, SignsInPreviewsDownloadsAndPlaysARoom)
{
    start();
    twin.emplace(getSandboxFolder().getChildFile("twin"));
    const auto factoryRoom = awaitNewSound(Audio(2, input.getNumSamples()));

    // The twin shows where the sign-in form has its fields, and then where the new tile and the tour will be.
    const auto signIn = twin->find("Sign in");
    twin->click("Sign in");
    const auto userName = twin->find<juce::TextEditor>("User name"),
               password = twin->find<juce::TextEditor>("Password"), submit = twin->find("Submit");
    twin->click("Not now");
    twin->getProcessor().signIn(tools::BackendStandIn::username, tools::BackendStandIn::password);
    ASSERT_TRUE(
        pumpUntil([&] { return findVisible(twin->getEditor(), "Skip") && findVisible(twin->getEditor(), "Loft"); }));
    const auto tile = twin->locate<ContentTile>("Loft"), skip = twin->locate("Skip");
    const auto emptyPlace = look(tile), noTour = look(skip);

    desktop.click(onScreen(signIn));
    desktop.click(onScreen(userName));
    desktop.type(tools::BackendStandIn::username);
    desktop.click(onScreen(password));
    desktop.type(tools::BackendStandIn::password);
    desktop.takeScreenshot("program-sign-in");
    desktop.click(onScreen(submit));

    // Signed in, the program shows the tour, and behind it the new room.
    ASSERT_TRUE(waitUntil([&] { return countDifferentPixels({look(skip)}, {noTour}) > 0; }));
    desktop.takeScreenshot("program-tour");
    desktop.click(onScreen(skip.getCentre()));
    ASSERT_TRUE(waitUntil([&] { return countDifferentPixels({look(tile)}, {emptyPlace}) > 0; }));
    desktop.takeScreenshot("program-signed-in");

    desktop.click(onScreen(tile.getCentre()));
    twin->click("Loft");
    desktop.takeScreenshot("program-preview");
    // The twin downloads the room too, so as to show how the button looks once the room has been installed.
    const auto button = twin->locate<juce::Button>("Download");
    desktop.click(onScreen(button.getCentre()));
    twin->click("Download");
    ASSERT_TRUE(pumpUntil([&] { return findVisible<juce::Button>(twin->getEditor(), "Play") != nullptr; }));
    const auto playable = twin->render(button);
    desktop.moveAway();
    ASSERT_TRUE(waitUntil([&] { return countDifferentPixels({look(button)}, {playable}) == 0; }));
    const auto preview = juce::File(documents).getChildFile("OSTREL/Ambirex 2/Spaces/1012_Loft");
    EXPECT_FALSE(preview.findChildFiles(juce::File::findFiles, false, "*.bin").isEmpty());
    desktop.takeScreenshot("program-downloaded");

    desktop.click(onScreen(button.getCentre()));
    awaitNewSound(factoryRoom);
    const auto stateFile = juce::File(documents).getChildFile("OSTREL/Ambirex 2/Settings/PersistentState.xml");
    EXPECT_TRUE(waitUntil([&] { return stateFile.loadFileAsString().contains(R"(kSelectedEnvironment="1012")"); }));
    desktop.takeScreenshot("program-playing-download");
}
} // namespace ostrel::test
