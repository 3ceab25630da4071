/*
 * Drives the whole editor as a user would, by clicking on visible texts and pressing keys, and
 * checks which view, page or dialog then shows. The fixture's constructor opens the editor, so
 * that a test body starts on the opened editor and walks from one state to the next. The order of
 * clicks matters, since a dialog left open would cover what the next click aims at. The states
 * reached go to inspect, under names that differ from one another.
 */
#include "tests/host/Playing.h"
#include "tests/ui/editor/EditorFixture.h"

namespace ostrel::test
{
namespace
{

/** Each view and dialog of the editor, as the user opens it, on the factory content. */
class EditorViews : public EditorFixture
{
protected:
    EditorViews() { open(); }

    /** Plays noise through the chain, so that the meters have something to show. */
    void playNoise()
    {
        prepare(*processor, 48000.0);
        playUntilSteady(*processor);
        // The peaks are taken for the effect alone, and before the noise: taken after it, they
        // would be lost to the tick below.
        for (auto* meter : {&processor->getInputMeter(), &processor->getOutputMeter()})
            for (const auto channel : {PeakMeter::Channel::left, PeakMeter::Channel::right})
                (void)meter->takeHighestPeak(channel);

        // About -12 dB, as music is mixed. The meters take it at the editor's next tick.
        auto noise = makeNoise(2, 4800);
        // The 4800 samples last 0.1 s at 48000 Hz; a gain of 0.25 is 20 * log10(0.25), about
        // -12.04 dB.
        noise.applyGain(0.25f);
        (void)play(*processor, std::move(noise));
        tick();
    }
};

TEST_F(EditorViews, TheMainViewPlaysTheControlRoom)
{
    user->click(tile("Control Room"));
    playNoise();
    EXPECT_EQ(getSelected(kSelectedEnvironment), idOf("Control Room"));
    EXPECT_EQ(labelText("playing"), "Control Room");
    inspect("main");
}

TEST_F(EditorViews, TheBrowsersShowHeadphonesAndNews)
{
    user->click("Headphones");
    // "Open Studio" stands for the headphones browser: its coming and, below, its going tell which
    // browser shows.
    waitFor([this] { return findVisible(*editor, "Open Studio") != nullptr; });
    inspect("headphones");
    user->click("News");
    waitFor([this] { return findVisible(*editor, "Open Studio") == nullptr; });
    inspect("news");
}

TEST_F(EditorViews, TheSettingsViewHasFivePages)
{
    user->click("Settings");
    for (const auto* page : {"Audio", "User account", "Version", "Options", "Resources"})
    {
        user->click(page);
        // The button and the page's title bear the same text, so the type tells them apart: the
        // button must be on and a label visible.
        EXPECT_TRUE(get<juce::Button>(*editor, page).getToggleState() && findVisible<juce::Label>(*editor, page));
        inspect("settings-" + juce::String(page).toLowerCase().replace(" ", "-"));
    }
}

TEST_F(EditorViews, TheEqualisersOpenOverTheStage)
{
    // The one that is open, with its title.
    const auto showsOnly = [this](const juce::String& title)
    {
        const auto shown = listVisible(*editor);
        // Counting as well as finding catches an equaliser that stayed open under or beside the
        // expected one.
        EXPECT_EQ(std::ranges::count_if(shown, [](auto* child) { return dynamic_cast<EQ5BandsEditDialog*>(child); }),
                  1);
        EXPECT_TRUE(findVisible<EQ5BandsEditDialog>(*editor, title)) << title;
    };

    user->click("Edit output EQ");
    showsOnly("Output EQ");
    inspect("output-eq");
    user->pressKey(juce::KeyPress::escapeKey);
    user->click(tile("Club"));
    user->click("Edit room EQ");
    // The room equaliser takes its title from the selected space, not from the button that opened
    // it.
    showsOnly("Club");
    inspect("room-eq");
}

TEST_F(EditorViews, TheDialogsCoverTheEditor)
{
    user->click("Compensation settings");
    EXPECT_TRUE(findVisible<CompensationSettingsComponent>(*editor, "Compensation settings"));
    inspect("compensation-settings");
    user->click("Compensation settings");

    user->click("Settings");
    user->click("User account");
    user->click("Downloaded content");
    EXPECT_TRUE(findVisible<juce::Label>(*editor, "Delete the downloaded content?"));
    inspect("delete-content");
    // Leaves the content in place: the tour below still looks for the "Club" tile.
    user->click("Cancel");

    user->click("Resources");
    user->click("Guided tour");
    for (int page = 1; page <= 8; ++page)
    {
        // The fourth page points at the headphones, which the browser then shows; the others at the spaces.
        SCOPED_TRACE(page);
        EXPECT_EQ(get<juce::Button>(*editor, "Headphones").getToggleState(), page == 4);
        EXPECT_EQ(findVisible(*editor, "Open Studio") != nullptr, page == 4);
        EXPECT_EQ(findVisible(*editor, "Club") != nullptr, page != 4);
        inspect("onboarding-" + juce::String(page));
        user->click(page < 8 ? "Next" : "Finish");
    }
    EXPECT_FALSE(findVisible(*editor, "Guided tour"));
}

TEST_F(EditorViews, ThePrivacyQuestionComesAtTheFourthSpace)
{
    // Three different spaces pass without the question; the fourth, below, brings it.
    for (const auto* name : {"Club", "Living Room", "Stone Chapel"})
        user->click(tile(name));
    EXPECT_FALSE(findVisible(*editor, "Usage data"));

    user->click(tile("Control Room"));
    EXPECT_TRUE(findVisible(*editor, "Usage data"));
    inspect("privacy");
    user->click("Don't allow");
    // A refusal is stored as two facts: no data is sent, and the question has been put.
    EXPECT_FALSE(processor->getSettings().get().sendUsageData);
    EXPECT_TRUE(processor->getSettings().get().privacyPopupShown);
    EXPECT_FALSE(findVisible(*editor, "Usage data"));
}

TEST_F(EditorViews, WithoutABackendNothingOffersToReachIt)
{
    EXPECT_FALSE(findVisible(*editor, "Sign in"));
    user->click("Settings");
    for (const auto& [page, row] : {std::pair{"User account", "Not signed in"}, std::pair{"Version", "Updates"}})
    {
        user->click(page);
        // The row stays visible but disabled, so get still finds it by its text.
        EXPECT_FALSE(get<juce::Button>(*editor, row).isEnabled()) << row;
        inspect("settings-offline-" + juce::String(page).toLowerCase().replace(" ", "-"));
    }
}

} // namespace
} // namespace ostrel::test
