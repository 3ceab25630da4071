/*
 * Uses the editor as a listener would, with clicks, drags, menus and keys, and checks what reaches
 * the processor and its content library as well as what is displayed. An editor is open when each
 * test body begins. Tests of stored state call restart() and look again, and they fetch components
 * anew afterwards, because the earlier references belonged to the closed editor. Changes of sound
 * are judged by playing noise through the processor and measuring how far two results differ.
 */
#include "storage/Locations.h"
#include "tests/host/Playing.h"
#include "tests/ui/editor/EditorFixture.h"
#include "ui/widgets/eq/ControlPoint.h"
#include "ui/widgets/menus/OXComboBox.h"
#include "ui/widgets/menus/OXPresetManagerComponent.h"

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;

/** What a user does with the editor, checked on the processor, and found again after a restart. */
class EditorUse : public EditorFixture
{
protected:
    // Opens the editor for all the tests; the one about changes made while it was closed begins by
    // closing it.
    EditorUse() { open(); }

    /** What the processor makes of noise, once all that was asked for has loaded. */
    Audio playNoise()
    {
        // A rate of 0 means that the processor was not prepared yet. Only the first call in a test
        // prepares it, so later results differ by the user's choice and not by a fresh start.
        if (processor->getSampleRate() <= 0.0)
            prepare(*processor, 48000.0);

        // Right after a choice the output may still belong to the previous one, so the processor
        // plays until it settles. The noise that is kept is 9600 samples long, 0.2 s at 48 kHz.
        playUntilSteady(*processor);
        return play(*processor, makeNoise(2, 9600));
    }

    // Keeps the order in which listVisible() gives the tiles, so that comparing the result checks
    // the sorting along with the filtering.
    std::vector<std::string> getShownTiles()
    {
        std::vector<std::string> names;
        for (auto* component : listVisible(*editor))
            if (dynamic_cast<ContentTile*>(component) != nullptr)
                names.push_back(component->getTitle().toStdString());

        return names;
    }

    /** A choice in a menu reaches the browser through several messages, so this waits for the tiles to show. */
    void expectShownTiles(const std::vector<std::string>& names)
    {
        // The whole list has to match, so a missing, additional or misplaced tile keeps the wait
        // going. If it ends in vain, the message prints the tiles shown by then.
        EXPECT_TRUE(pumpUntil([&] { return getShownTiles() == names; })) << testing::PrintToString(getShownTiles());
    }

    VeridomeDCLoader& library() { return processor->getContentLibrary(); }
};

TEST_F(EditorUse, ATileChangesTheSoundAndTheMenuThePlaybackSystem)
{
    user->click(tile("Control Room"));
    // Kept as the reference that both later recordings are compared with.
    const auto controlRoom = playNoise();

    user->click(tile("Club"));
    EXPECT_EQ(getSelected(kSelectedEnvironment), idOf("Club"));
    EXPECT_EQ(labelText("playing"), "Club");
    // A larger error means a greater difference. As an amplitude ratio, -20 dB is 0.1, so results
    // closer than that count as the same sound.
    EXPECT_GT(getErrorDb(playNoise(), controlRoom), -20.0) << "The club sounds like the control room";

    // Goes back to the first space, so that the playback system is the only thing that differs
    // from the reference.
    user->click(tile("Control Room"));
    user->choose(get<OXComboBox>(*editor, "Playback system"), {"Main monitors"});
    EXPECT_EQ(getSelected(kSelectedSpacePlaybackSystem), 1102);
    EXPECT_GT(getErrorDb(playNoise(), controlRoom), -20.0) << "The main monitors sound like the near-fields";

    user->click("Headphones");
    waitFor([this] { return findVisible(*editor, "Open Studio") != nullptr; });
    user->click(tile("Open Studio"));
    EXPECT_EQ(getSelected(kSelectedEnvironment), idOf("Open Studio"));
    EXPECT_EQ(labelText("playing"), "Open Studio");
    // A headphones space has no loudspeakers to choose, so the menu disappears, while the ambience
    // slider stays in place but is disabled.
    EXPECT_FALSE(findVisible(*editor, "Playback system"));
    EXPECT_FALSE(get<juce::Component>(*editor, "Room ambience").isEnabled());
}

TEST_F(EditorUse, WhatChangedWhileItWasClosedIsShownWhenItOpens)
{
    close();
    const auto club = idOf("Club");
    // These calls go straight to the processor, so the editor opened below has to read the state
    // instead of being told of each change.
    processor->selectEnvironment(club);
    processor->setRoominess(0.4f);
    processor->setSpatialEngineOrder(5);
    processor->setOutputEQBand(2, 500.0f, 1.0f, 6.0f);
    tick(); // The processor drops what it would have told an open editor.

    open();
    EXPECT_EQ(labelText("playing"), "Club");
    EXPECT_TRUE(tile("Club").getToggleState());
    EXPECT_FALSE(tile("Control Room").getToggleState());
    // The value passed through a float: 0.4f differs from 0.4 by about 6e-9, well within the
    // tolerance.
    EXPECT_NEAR(get<juce::Slider>(*editor, "Room ambience").getValue(), 0.4, 1e-6);
    EXPECT_TRUE(get<juce::Button>(*editor, "5th order").getToggleState());
    user->click("Edit output EQ");
    auto& point = get<ControlPoint>(*editor, "B2");
    // Coordinates grow downwards, so the band raised by 6 dB must have a smaller y than band 1,
    // which was not touched.
    EXPECT_LT(point.getY(), get<ControlPoint>(*editor, "B1").getY()) << "The raised band is not drawn raised";
}

TEST_F(EditorUse, TheListenersHeadphonesAreChosenByBrandAndTheirCompensationIsSet)
{
    auto& headphones = get<OXComboBox>(*editor, "Your headphone");
    user->choose(headphones, {"Generic", "Closed-back"});
    EXPECT_EQ(getSelected(kHeadphoneCompensation), 3002);

    user->click("Compensation settings");
    auto& panel = get<CompensationSettingsComponent>(*editor, "Compensation settings");
    const auto sliders = listVisible(panel);
    // Takes the first slider that the panel lists as the one for the mix. A slider added ahead of
    // it would be dragged instead, and the check of the parameter would fail.
    const auto mix = std::ranges::find_if(sliders, [](auto* child) { return dynamic_cast<juce::Slider*>(child); });
    ASSERT_NE(mix, sliders.end());
    const auto fullMix = processor->getParameterRealValue(ParameterIndex::CompensationMix);
    user->drag(**mix, {-100, 0});
    EXPECT_LT(processor->getParameterRealValue(ParameterIndex::CompensationMix), fullMix);
    auto& button = get<juce::Button>(*editor, "Compensation settings");
    // The button's state follows the change a little later, so it is awaited.
    waitFor([&button] { return button.getToggleState(); });

    // Choosing no headphone is stored as the id 0.
    user->choose(headphones, {"None"});
    EXPECT_EQ(getSelected(kHeadphoneCompensation), 0);
}

TEST_F(EditorUse, TheRoomControlsAreStoredForEachSpace)
{
    user->click(tile("Club"));
    const auto club = idOf("Club");
    auto& ambience = get<juce::Slider>(*editor, "Room ambience");
    user->drag(ambience, {-60, 0});
    const auto lowered = library().getRoominess(club);
    // Shows that the drag had an effect; the comparisons further down would also hold for a value
    // that never moved.
    EXPECT_LT(lowered, 0.9f);
    EXPECT_NEAR(ambience.getValue(), lowered, 1e-6);

    user->click(tile("Control Room"));
    // One slider serves all the spaces, so selecting a tile has to load that space's own value
    // into it, and coming back to the club has to bring the lowered one.
    EXPECT_FLOAT_EQ(static_cast<float>(ambience.getValue()), library().getRoominess(idOf("Control Room")));
    user->click(tile("Club"));
    EXPECT_NEAR(ambience.getValue(), lowered, 1e-6);

    user->click("5th order");
    user->click("Real-time engine");
    user->click("Head tracking");
    EXPECT_EQ(static_cast<int>(processor->getNonParamValue(kSpatialEngineOrder)), 5);
    EXPECT_TRUE(processor->getNonParamValue(kSpatialEngineOn));
    EXPECT_TRUE(processor->getNonParamValue(kHeadtrackerOnOff));

    restart();
    EXPECT_EQ(getSelected(kSelectedEnvironment), club);
    // Looked up again, since `ambience` refers to the slider of the editor from before the
    // restart.
    EXPECT_NEAR(get<juce::Slider>(*editor, "Room ambience").getValue(), lowered, 1e-6);
    EXPECT_TRUE(get<juce::Button>(*editor, "5th order").getToggleState());
    EXPECT_TRUE(get<juce::Button>(*editor, "Real-time engine").getToggleState());
    EXPECT_TRUE(get<juce::Button>(*editor, "Head tracking").getToggleState());
}

TEST_F(EditorUse, DraggingAPointEditsTheEqualiserThatIsOpen)
{
    user->click("Edit output EQ");
    // A copy of the band, which keeps its values while the drag changes the processor's.
    const auto before = processor->getOutputEQBands()[3];
    user->drag(get<ControlPoint>(*editor, "B3"), {0, -40});
    const auto raised = processor->getOutputEQBands()[3];
    EXPECT_GT(raised.gain, before.gain + 3.0f);
    // The drag was purely vertical, so the gain changes and the frequency stays within 5 Hz.
    EXPECT_NEAR(raised.frequency, before.frequency, 5.0f);

    user->click("Band 3");
    EXPECT_FALSE(processor->getOutputEQBands()[3].on);
    // The output equaliser has to close first: both dialogs name their points alike, and "B1"
    // below must be the room's.
    user->pressKey(juce::KeyPress::escapeKey);

    user->click(tile("Club"));
    const auto club = idOf("Club");
    user->click("Edit room EQ");
    user->drag(get<ControlPoint>(*editor, "B1"), {0, 30});
    EXPECT_LT(library().getRoomEQBands(club)[1].gain, -2.0f);
    // `before` was taken from band 3 and is compared with band 1 here, which relies on the two
    // bands starting with the same gain.
    EXPECT_FLOAT_EQ(processor->getOutputEQBands()[1].gain, before.gain) << "The output EQ took the room's edit";

    user->click("Reset");
    EXPECT_FLOAT_EQ(library().getRoomEQBands(club)[1].gain, 0.0f);
    // Lowered once more after the reset, so that the restart has a gain other than 0 to bring
    // back.
    user->drag(get<ControlPoint>(*editor, "B1"), {0, 30});
    const auto lowered = library().getRoomEQBands(club)[1].gain;

    user->pressKey(juce::KeyPress::escapeKey);
    user->click("Room EQ");
    EXPECT_FALSE(library().isRoomEQOn(club));

    restart();
    // Switching the band off does not touch its gain, so both the gain and the off state have to
    // return. The same goes for the room equaliser, whose bands are kept although it is off.
    EXPECT_FLOAT_EQ(processor->getOutputEQBands()[3].gain, raised.gain);
    EXPECT_FALSE(processor->getOutputEQBands()[3].on);
    EXPECT_FLOAT_EQ(library().getRoomEQBands(club)[1].gain, lowered);
    EXPECT_FALSE(get<juce::Button>(*editor, "Room EQ").getToggleState());
}

TEST_F(EditorUse, EscapeClosesWhatAClickOpenedAndTheFocusGoesBackToTheButton)
{
    for (const auto* name : {"Edit output EQ", "Edit room EQ", "Settings", "Compensation settings"})
    {
        SCOPED_TRACE(name);
        const auto before = listVisible(*editor);
        auto& button = get<juce::Button>(*editor, name);
        user->click(button);
        // The click must open something, or the comparison after Escape would pass for a button
        // that does nothing.
        ASSERT_NE(listVisible(*editor), before);
        user->pressKey(juce::KeyPress::escapeKey);
        EXPECT_EQ(listVisible(*editor), before);
        EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &button);
    }
}

TEST_F(EditorUse, TheEditorsTooltipLineStaysEmptyWhileTheEqualiserShowsTipsInItsOwn)
{
    auto& editorsLine = editorsTipLine();

    // A line of the test's own beside the editor's names what is under the mouse, so it shows when the editor's
    // would have followed: after the third tip, more than one tick of its timer has passed.
    OXTooltipComponent witness;
    // Shares the parent of the editor's line. It is a local object, so it is destroyed, and
    // thereby taken off that parent, before the fixture closes the editor.
    editorsLine.getParentComponent()->addAndMakeVisible(witness);

    for (const auto& [name, tip] : {std::pair{"Settings", "Audio, account, version, options and help"},
                                    std::pair{"Playback system", "Choose the loudspeakers that play in this space"},
                                    std::pair{"Edit output EQ", "Edit the output equaliser"}})
    {
        user->hover(get(*editor, name));
        waitFor([&witness, tip] { return witness.getShownTip() == tip; });
        // Looked at only once the witness shows the tip, so the mouse is known to have been
        // noticed.
        EXPECT_EQ(editorsLine.getShownTip(), juce::String()) << name;
    }

    user->click("Edit output EQ");
    user->hover(get<ControlPoint>(*editor, "B3"));
    // Searching inside the dialog keeps the editor's own line and the witness out of the result.
    const auto shown = listVisible(get<EQ5BandsEditDialog>(*editor, "Output EQ"));
    const auto ownLine =
        std::ranges::find_if(shown, [](auto* child) { return dynamic_cast<OXTooltipComponent*>(child); });
    ASSERT_NE(ownLine, shown.end());
    waitFor([&] { return static_cast<OXTooltipComponent*>(*ownLine)->getShownTip().startsWith("Drag the bands"); });
    EXPECT_EQ(editorsLine.getShownTip(), juce::String());
}

TEST_F(EditorUse, AStarKeepsAFavouriteAndTheFilterShowsOnlyThose)
{
    user->click(get<juce::Button>(*editor, "Favourite Stone Chapel"));
    EXPECT_TRUE(library().isFavouriteSpace(idOf("Stone Chapel")));
    user->choose(get<OXComboBox>(*editor, "Filter"), {"Favourites"});
    expectShownTiles({"Stone Chapel"});

    // Chosen while one tile is shown, so the order becomes visible only when the filter is opened
    // up again.
    user->choose(get<OXComboBox>(*editor, "Sort"), {"Name"});
    user->choose(get<OXComboBox>(*editor, "Filter"), {"All spaces"});
    expectShownTiles({"Club", "Control Room", "Living Room", "Mastering Room", "Stone Chapel"});
    user->click("Sort direction");
    expectShownTiles({"Stone Chapel", "Mastering Room", "Living Room", "Control Room", "Club"});

    restart();
    EXPECT_TRUE(get<juce::Button>(*editor, "Favourite Stone Chapel").getToggleState());
    // The sort key, its direction and the filter all have to be restored for this list to match.
    expectShownTiles({"Stone Chapel", "Mastering Room", "Living Room", "Control Room", "Club"});
}

TEST_F(EditorUse, TheSettingsSwitchesTakeEffect)
{
    user->click("Settings");
    user->click("Options");
    // A click toggles, so these checks rely on all three switches being on at the start.
    user->click("Zero latency");
    EXPECT_FALSE(processor->getSettings().get().zeroLatency);
    user->click("Send usage data?");
    EXPECT_FALSE(processor->getSettings().get().sendUsageData);
    user->click("Auto-bypass on render");
    EXPECT_FALSE(processor->isParameterOn(ParameterIndex::AutoBypassOnRender));

    user->pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(findVisible(*editor, "Zero latency"));

    restart();
    user->click("Settings");
    user->click("Options");
    // Looks up again the two switches that were checked in the settings; the auto-bypass was
    // checked as a parameter of the processor.
    for (const auto* name : {"Zero latency", "Send usage data?"})
        EXPECT_FALSE(get<juce::Button>(*editor, name).getToggleState()) << name;
}

TEST_F(EditorUse, APresetIsSavedAndLoadedFromTheTopBar)
{
    auto& box = get<OXComboBox>(*editor, "Preset");
    user->choose(box, {"Mixing"});
    EXPECT_EQ(getSelected(kSelectedEnvironment), idOf("Control Room"));
    const auto mixingVolume = processor->getParameterRealValue(ParameterIndex::Volume);

    user->click(tile("Club"));
    user->drag(get<juce::Slider>(*editor, "Volume"), {0, -30});
    const auto ownVolume = processor->getParameterRealValue(ParameterIndex::Volume);
    // Were the two volumes equal, the checks at the end could not tell which preset was loaded.
    ASSERT_NE(ownVolume, mixingVolume);

    // The file dialog itself is the framework's, and the preset manager's own tests drive it; here it answers.
    const auto shown = listVisible(*editor);
    const auto manager = std::ranges::find_if(shown, [](auto* child)
                                              { return dynamic_cast<OXPresetManagerComponent*>(child) != nullptr; });
    ASSERT_NE(manager, shown.end());
    // The cast to a reference would throw on another type, but the search above has already
    // matched this one.
    dynamic_cast<OXPresetManagerComponent&>(**manager).savePresetAs(getPresetsFolder().getChildFile("Club night"));
    waitFor([&box] { return box.getFaceText() == "Club night"; });

    // Loading the other preset first moves the volume away, so that "Club night" has to bring its
    // own value back.
    user->choose(box, {"Mixing"});
    EXPECT_FLOAT_EQ(processor->getParameterRealValue(ParameterIndex::Volume), mixingVolume);
    user->choose(box, {"Club night"});
    EXPECT_FLOAT_EQ(processor->getParameterRealValue(ParameterIndex::Volume), ownVolume);
}

} // namespace
} // namespace ostrel::test
