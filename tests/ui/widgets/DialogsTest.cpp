/*
 * Runs the dialogs through showing, answering and closing, once with the pictures and once with an
 * empty set, as the test parameter says. A test usually lays its dialog over the window with
 * cover, which leaves it hidden until it is shown, then clicks its buttons by their texts. Results
 * are read from the visible labels and buttons, from the dialogs' callbacks, from the gathered
 * reports and from the processor's parameters. Focus is checked along with visibility, since
 * Escape works only for the dialog that holds it.
 */
#include "session/SoftwareUpdateDescription.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/dialogs/CompensationSettingsComponent.h"
#include "ui/widgets/dialogs/OXOnBoardingView.h"
#include "ui/widgets/dialogs/PrivacyPopupComponent.h"
#include "ui/widgets/dialogs/SmallDialog.h"
#include "ui/widgets/dialogs/SomeErrorDialog.h"
#include "ui/widgets/dialogs/UpdateDialog.h"

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;

/** Every dialog must work, and keep its layout, with its pictures and without them. */
class Dialogs : public WidgetTest, public testing::WithParamInterface<bool>
{
protected:
    // Added without being made visible, so that a test decides when the dialog shows. The dialog
    // must outlive its use in the window, which does not own it.
    void cover(juce::Component& dialog)
    {
        dialog.setBounds(window.getLocalBounds());
        window.addChildComponent(dialog);
    }

    void inspect(const juce::String& name) { WidgetTest::inspect(GetParam() ? name : name + "-without-pictures"); }
    // Looks at labels only: a button with the same text does not count.
    bool shows(const juce::String& text) { return findVisible<juce::Label>(window, text) != nullptr; }

    // Texts of all visible buttons in the window, in the order of listVisible. A button that is
    // merely covered by a dialog is listed too.
    std::vector<std::string> getButtons()
    {
        std::vector<std::string> texts;
        for (auto* component : listVisible(window))
            if (const auto* button = dynamic_cast<juce::Button*>(component))
                texts.push_back(button->getButtonText().toStdString());

        return texts;
    }

    // Picked once for each test. The tests' own helper buttons go on using images, so that only
    // the dialog changes with the parameter.
    const MRImagesContainer& pictures = GetParam() ? images : noImages;
};

INSTANTIATE_TEST_SUITE_P(, Dialogs, testing::Bool(),
                         [](const auto& test) { return test.param ? "WithPictures" : "WithoutPictures"; });

TEST_P(Dialogs, AnErrorBlocksWhatIsBehindItUntilItIsAcknowledged)
{
    OXKickButton behind(ControlTag{11}, images.getImage("Button_M_png"));
    behind.setTexts("Behind");
    behind.addListener(&reports);
    place(behind);
    SomeErrorDialog dialog(pictures);
    cover(dialog);

    dialog.showError(veryLongName, veryLongName + veryLongName);
    inspect("error-long");
    dialog.showError("Problem with content download", "There was problem downloading some content: \nHall, Club.");
    inspect("error");
    EXPECT_THAT(getButtons(), ElementsAre("Behind", "OK"));
    // Aims at the button's place, where the dialog now lies on top and must swallow the click.
    user.click("Behind");
    EXPECT_TRUE(reports.clicks.empty());

    auto calls = 0;
    // The handler clears itself while it runs and then still uses what it captured, so the dialog
    // has to keep the function alive until the call returns.
    dialog.onOk = [&]
    {
        dialog.onOk = nullptr;
        ++calls;
    };
    // The second showing has no handler any more: OK must still close the dialog, and the count
    // stays at 1.
    for (int showing = 0; showing < 2; ++showing)
    {
        dialog.showError("Title", "");
        user.click("OK");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(calls, 1);
    }
}

TEST_P(Dialogs, TheNoticeShowsTheTextOfItsType)
{
    SmallDialog dialog(pictures);
    cover(dialog);
    dialog.setMessage("x");
    // A type without a text of its own leaves the message that was set by hand.
    dialog.setType(SmallDialog::Type{5});
    dialog.show();
    EXPECT_TRUE(shows("x"));

    // Set while the notice is open, so the texts have to change at once.
    dialog.setType(SmallDialog::Type::backendMaintenance);
    EXPECT_TRUE(shows("Backend maintenance"));
    EXPECT_TRUE(shows("The OSTREL server is undergoing maintenance. Please try to sync later."));
    inspect("notice");

    user.click("Close");
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    dialog.grabKeyboardFocus();
    user.pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(Dialogs, EscapeClosesADialogRightAfterTheClickThatOpenedItAndTheFocusGoesBack)
{
    SmallDialog notice(pictures);
    SomeErrorDialog error(pictures);
    UpdateDialog update(pictures);
    OXKickButton opener(ControlTag::none, images.getImage("Button_M_png"));
    opener.setTexts("Open");
    place(opener);

    for (auto* dialog : std::initializer_list<OverlayDialog*>{&notice, &error, &update})
    {
        cover(*dialog);
        // The pointer is captured by value, since the loop variable is gone when the last handler
        // is used after the loop.
        opener.onClick = [dialog] { dialog->show(); };
        user.click(opener);
        // The click has just focused the opener; showing the dialog from its handler must win over
        // that. The argument lets a child of the dialog count as well.
        EXPECT_TRUE(dialog->hasKeyboardFocus(true));
        user.pressKey(juce::KeyPress::escapeKey);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &opener);
    }

    // One that closes under another leaves the focus where it is.
    user.click(opener);
    error.showError("Title", "");
    update.setVisible(false);
    EXPECT_TRUE(error.hasKeyboardFocus(true));

    // Nor does one that opens by itself take the focus from another window.
    OXComponentWithBackgroundClr otherWindow;
    otherWindow.setSize(200, 100);
    const User otherUser(otherWindow);
    // Opened by the program and not by a click, while the focus is in the other window.
    notice.show();
    EXPECT_TRUE(otherWindow.getPeer()->isFocused());
    EXPECT_FALSE(notice.hasKeyboardFocus(true));
}

TEST_P(Dialogs, OnlyANewerVersionIsOffered)
{
    UpdateDialog dialog(pictures);
    cover(dialog);
    juce::StringArray answers;
    dialog.onDownload = [&] { answers.add(dialog.getDownloadLink()); };
    dialog.onSkipVersion = [&] { answers.add("skipped"); };

    // The running version is 2.0.2, as the labels checked below show. An empty version, an older
    // one and the same one all count as nothing new, which leaves only "Close".
    for (const auto* version : {"", "1.9.9", "2.0.2"})
    {
        dialog.setVersions({VersionNumber(version)});
        dialog.show();
        EXPECT_TRUE(dialog.isLatestVersion());
        EXPECT_THAT(getButtons(), ElementsAre("Close"));
    }
    inspect("update-latest");

    dialog.setVersions({VersionNumber("200.1.0"), "https://ostrel.example/setup"});
    std::vector<std::string> texts;
    for (auto* component : listVisible(dialog))
        if (const auto* label = dynamic_cast<juce::Label*>(component))
            texts.push_back(label->getText().toStdString());
    EXPECT_THAT(texts, testing::IsSupersetOf({"Update available", "2.0.2", "200.1.0"}));
    inspect("update");

    for (const auto* answer : {"Download", "Skip this version", "Close"})
    {
        dialog.show();
        user.click(answer);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Three buttons but two answers: "Close" hides the dialog without calling either handler.
    EXPECT_THAT(toStrings(answers), ElementsAre("https://ostrel.example/setup", "skipped"));
}

TEST_P(Dialogs, ThePrivacyQuestionReportsEachAnswerAndHides)
{
    PrivacyPopupComponent popup(pictures, reports);
    popup.setSize(558, 346);
    popup.setColours(Palette::outline, Palette::panel);
    place(popup, 269, 165);
    // The two buttons lie evenly about the middle of the popup: (192 + 366) / 2 = 279, half of its
    // width of 558.
    EXPECT_EQ(get(popup, "Allow").getBounds().getCentre(), juce::Point(192, 248));
    EXPECT_EQ(get(popup, "Don't allow").getBounds().getCentre(), juce::Point(366, 248));
    EXPECT_TRUE(shows(juce::String::fromUTF8(" • Any audio or MIDI data:")));
    inspect("privacy");

    for (auto* component : listVisible(popup))
    {
        if (const auto* line = dynamic_cast<juce::Label*>(component))
        {
            // A line wider than its label would be cut or squeezed, so each has to fit at its own
            // font.
            EXPECT_LE(line->getFont().getStringWidth(line->getText()), line->getWidth()) << line->getText();
        }
    }

    // The last is the link within the text; it closes the popup like an answer and reports a tag
    // of its own.
    for (const auto* answer : {"Allow", "Don't allow", "settings."})
    {
        popup.setVisible(true);
        user.click(answer);
        EXPECT_FALSE(popup.isVisible());
    }
    EXPECT_THAT(reports.clicks, ElementsAre(46, 47, 45));
}

TEST_P(Dialogs, TheTourPagesBothWaysAndStartsOver)
{
    OXOnBoardingView tour(pictures);
    cover(tour);
    std::vector<int> shown;
    tour.onPageShown = [&](int page) { shown.push_back(page); };

    tour.show();
    EXPECT_THAT(getButtons(), ElementsAre("Next", "Skip"));
    user.click("Next");
    inspect("tour");
    user.click("Back");
    // Pages count from 0 to 7, so 9 is ignored: the record below goes from 0 straight to 5.
    tour.showPage(9);
    tour.showPage(5);
    user.click("Skip");
    EXPECT_FALSE(tour.isVisible());
    EXPECT_THAT(shown, ElementsAre(0, 1, 0, 5));

    shown.clear();
    // The tour was left at page 5, yet it opens at page 0 again.
    tour.show();
    for (int page = 1; page < 8; ++page)
        user.click("Next");
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_THAT(getButtons(), ElementsAre("Back", "Finish"));
    // Measures from the button's top left corner with an area of 62 x 32, whose centre is (31,
    // 16), whatever the size of the button itself.
    EXPECT_EQ(window.getLocalArea(&get(window, "Finish"), juce::Rectangle(62, 32)).getCentre(), juce::Point(678, 310));

    user.click("Finish");
    EXPECT_FALSE(tour.isVisible());
}

TEST_P(Dialogs, TheCompensationPanelSetsItsParametersAndFadesOnAClickElsewhere)
{
    OXKickButton anchor(ControlTag::none, images.getImage("VERIDOME_trigger_login_png"));
    anchor.setTexts("Anchor");
    place(anchor, 100, 595);
    CompensationSettingsComponent panel(pictures, reports, processor.getPrivateParameters());
    panel.setSize(470, 86);
    panel.setAnchor(&anchor);
    place(panel, 10, 520);
    EXPECT_FALSE(panel.isModified());

    auto& mix = get<juce::Slider>(panel, "Compensation mix");
    auto& balance = get<juce::Slider>(panel, "Balance");
    // The mouse wheel must not change the balance, so the panel still counts as unmodified.
    user.scroll(balance, 1.0f);
    EXPECT_FALSE(panel.isModified());
    // Only the sideways part counts: 54 to the left gives -0.5, and the 200 upwards add nothing.
    user.drag(balance, {-54, -200});
    EXPECT_NEAR(processor.getParameterRealValue(ParameterIndex::Balance), -0.5f, 0.001f);
    EXPECT_TRUE(panel.isModified());
    user.doubleClick(balance);
    EXPECT_FALSE(panel.isModified());

    // A click on the middle of the slider sets the value there, 50, without a drag.
    user.click(mix);
    EXPECT_NEAR(processor.getParameterRealValue(ParameterIndex::CompensationMix), 50.0f, 0.001f);
    EXPECT_TRUE(panel.isModified());
    EXPECT_THAT(reports.all, testing::IsSupersetOf({std::pair(7, 6), std::pair(8, 6)}));
    inspect("compensation");

    user.click(panel, {30, 20});
    user.click(anchor, {10, 24});
    // Clicks on the panel and on its anchor are not clicks elsewhere. The wait gives a fade the
    // time to begin, so that its absence means something.
    EXPECT_FALSE(
        pumpUntil([&] { return !panel.isVisible() || panel.getAlpha() < 1.0f; }, std::chrono::milliseconds(200)));

    user.click(window);
    EXPECT_TRUE(pumpUntil([&] { return !panel.isVisible(); }));
    // The fade lowers the alpha, which has to be back at 1 once the panel is hidden, or it would
    // be invisible when shown again.
    EXPECT_EQ(panel.getAlpha(), 1.0f);
}
} // namespace
} // namespace ostrel::test
