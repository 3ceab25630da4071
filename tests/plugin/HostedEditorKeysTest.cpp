#include "constants/Product.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Sandbox.h"
#include "tests/ui/desktop/Desktop.h"
#include "tests/ui/desktop/EditorTwin.h"
#include "tests/ui/driver/Screen.h"
#include "tools/backend/BackendStandIn.h"
#include "ui/editor/common/Layout.h"
#include "ui/widgets/eq/ControlPoint.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{
constexpr auto hostTitle = "Ambirex test host";

/** The test host in a process of its own, with the plug-in's editor in its window, on a desktop with a window manager,
    worked through the X server's own pointer and keyboard. The stand-in for the backend answers a sign-in. */
class SlowHostedEditorKeys : public testing::Test
{
protected:
    SlowHostedEditorKeys()
    {
        installTestContent();
        backend.useInThisProcess(getSandboxFolder());

        // An offer of an update would stand in front of all else.
        backend.setNewestVersion(Product::versionText);

        host.emplace(juce::StringArray{
            "env", "AMBIREX_DOCUMENTS_FOLDER=" + getSandboxFolder().getChildFile("documents").getFullPathName(),
            getBuildFolder().getChildFile("tests/host/process/ambirex-test-host").getFullPathName(), "--editor",
            "until", stopFile.getFullPathName()});
        window = desktop.awaitWindow(hostTitle);
        twin.emplace(getSandboxFolder().getChildFile("twin"));
    }

    // Both tell the stand-in that they end.
    ~SlowHostedEditorKeys() override
    {
        twin.reset();
        stopFile.create();
        EXPECT_EQ(host->wait(), 0) << host->getOutput();
    }

    /** Where the host shows what the twin shows at this place of its editor, which fills the host's window. */
    juce::Point<int> onScreen(juce::Point<int> inEditor) const { return origin + inEditor; }

    /** The part of a picture of the editor, whose top left corner lies at `editorOrigin`, where every overlay shows:
        the room's picture and the controls below, without the browser, whose tiles may change when the backend
        answers, and the meters. */
    static juce::Image cutOut(const juce::Image& picture, juce::Point<int> editorOrigin)
    {
        const auto controls = Layout::bottomBar.getUnion(Layout::roomControls);
        juce::Image seen(juce::Image::RGB, controls.getWidth(), Layout::roomPicture.getHeight() + controls.getHeight(),
                         true);
        juce::Graphics g(seen);
        g.drawImageAt(picture.getClippedImage(Layout::roomPicture + editorOrigin), 0, 0);
        g.drawImageAt(picture.getClippedImage(controls + editorOrigin), 0, Layout::roomPicture.getHeight());
        return seen;
    }

    /** What the host shows of the editor there. The pointer is away, so that no control under it is lit. */
    juce::Image look(const juce::String& name)
    {
        desktop.moveAway();
        return cutOut(desktop.takeScreenshot(name), origin);
    }

    /** What the twin shows there, as the host's editor does once it has painted with no overlay open. */
    juce::Image lookAtTheTwin() { return cutOut(twin->render(twin->getEditor().getLocalBounds()), {}); }

    /** Writes the pictures into the screenshots under their names and a time, which a second try leaves alone. */
    static void keep(std::initializer_list<std::pair<const char*, juce::Image>> pictures)
    {
        const auto time = juce::String(juce::Time::currentTimeMillis());
        for (const auto& [name, picture] : pictures)
            saveScreenshot(picture, juce::String(name) + "-failed-" + time + ".png");
    }

    /** Whether no overlay stands between two looks. The smallest, the compensation panel, covers 40,000 pixels;
        a button that was painted again may differ in a few. */
    static bool looksAlike(const juce::Image& some, const juce::Image& others)
    {
        constexpr int fewPixels = 400;
        return Desktop::countDifferentPixels(some, others) < fewPixels;
    }

    /** What the host shows once two looks in a row agree. */
    juce::Image lookOnceSettled(const juce::String& name)
    {
        juce::Image last, now = look(name);
        EXPECT_TRUE(waitUntil(
            [&]
            {
                last = std::exchange(now, look(name));
                return Desktop::countDifferentPixels(last, now) == 0;
            }));
        return now;
    }

    /** Where the twin's open equaliser has no control: in its graph midway between two handles and away from both,
        and between two of its band switches. */
    std::array<juce::Point<int>, 2> findEmptySpotsOfTheEqualiser()
    {
        auto& handle = get<ControlPoint>(twin->getEditor(), "B2");
        const auto graph = twin->locate(*handle.getParentComponent());
        const auto some = twin->locate(handle), others = twin->locate<ControlPoint>("B3");
        constexpr int awayFromTheEdge = 20;
        const auto handlesAreHigh = some.getCentreY() + others.getCentreY() < 2 * graph.getCentreY();
        const juce::Point inGraph((some.getCentreX() + others.getCentreX()) / 2,
                                  handlesAreHigh ? graph.getBottom() - awayFromTheEdge
                                                 : graph.getY() + awayFromTheEdge);

        const auto left = twin->locate<juce::Button>("Low-shelf"), right = twin->locate<juce::Button>("Band 1");
        const juce::Point betweenSwitches((left.getRight() + right.getX()) / 2, left.getCentreY());
        return {inGraph, betweenSwitches};
    }

    /** Clicks where the twin has this component. */
    void click(juce::Rectangle<int> inEditor) { desktop.click(onScreen(inEditor.getCentre())); }

    const Desktop desktop;
    tools::BackendStandIn backend;
    const juce::File stopFile = getSandboxFolder().getChildFile("stop");
    std::optional<Process> host;
    juce::String window;
    juce::Point<int> origin{-1, -1};
    std::optional<EditorTwin> twin;
};
} // namespace

TEST_F(SlowHostedEditorKeys, EscapeClosesEachOverlayThatAClickOpenedAndTheSignInFormFromTheSettingsTakesTyping)
{
    // The window manager may still move a window that has just been mapped, and the host's window shows before the
    // editor has painted in it, and then holds as still as the painted editor does while a loaded machine keeps the
    // host's message thread from painting. The test starts once the editor, where the window is now, shows what the
    // twin shows.
    desktop.activate(window);
    const auto painted = lookAtTheTwin();
    juce::Image seen;
    const auto isShown = waitUntil(
        [&]
        {
            origin = desktop.getOrigin(window);
            return looksAlike(seen = look("hosted-editor-closed"), painted);
        });
    if (!isShown)
        keep({{"hosted-editor-first-look", seen}, {"hosted-editor-twin", painted}});
    ASSERT_TRUE(isShown) << Desktop::countDifferentPixels(seen, painted) << " pixels differ from the twin's";

    // Each opens and closes as often as the user likes, the equalisers again at the end; one is a dialog. The second
    // time, each equaliser closes after clicks on its empty space, which leave the keyboard with it.
    for (const auto& [name, clickEmptySpace] :
         std::initializer_list<std::pair<juce::String, bool>>{{"Edit output EQ", false},
                                                              {"Edit room EQ", false},
                                                              {"Sign in", false},
                                                              {"Settings", false},
                                                              {"Compensation settings", false},
                                                              {"Edit output EQ", true},
                                                              {"Edit room EQ", true}})
    {
        SCOPED_TRACE(name);
        const auto closed = lookOnceSettled("hosted-editor-closed");
        click(twin->locate(name));
        ASSERT_TRUE(waitUntil([&] { return !looksAlike(look("hosted-editor-open"), closed); }));
        if (clickEmptySpace)
        {
            twin->click(name);
            for (const auto spot : findEmptySpotsOfTheEqualiser())
            {
                desktop.click(onScreen(spot));
                EXPECT_FALSE(looksAlike(look("hosted-editor-clicked"), closed));
            }
            twin->click("Close");
        }
        desktop.pressKeys({"Escape"});
        ASSERT_TRUE(waitUntil([&] { return looksAlike(look("hosted-editor-open"), closed); }));
    }

    // The form that the settings open has the user name ready for typing, and Tab goes on to the password.
    click(twin->locate("Settings"));
    twin->click("Settings");
    click(twin->locate("User account"));
    twin->click("User account");
    const auto accountPage = lookOnceSettled("hosted-editor-account");
    // Its button is named after its row.
    click(twin->locate<juce::Button>("Not signed in"));
    ASSERT_TRUE(waitUntil([&] { return !looksAlike(look("hosted-editor-form"), accountPage); }));
    desktop.type(tools::BackendStandIn::username);
    desktop.pressKeys({"Tab"});
    desktop.type(tools::BackendStandIn::password);
    desktop.takeScreenshot("hosted-editor-sign-in");
    desktop.pressKeys({"Return"});

    ASSERT_TRUE(waitUntil([&] { return !backend.getRequests(tools::Step::login).empty(); }));
    const auto body = backend.getRequests(tools::Step::login).front().body;
    EXPECT_THAT(body, testing::HasSubstr(tools::BackendStandIn::username));
    EXPECT_THAT(body, testing::HasSubstr(tools::BackendStandIn::password));
}

} // namespace ostrel::test
