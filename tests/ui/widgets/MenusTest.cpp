/*
 * Opens the menus of combo boxes and of the preset manager as a user would, and checks the items
 * offered, what is selected and what gets reported or loaded. The ComboBox fixture holds a box
 * with a report sink, and the PresetManager fixture writes three real preset files and puts a view
 * over them. Between the two, a group of buttons is tested as one selector for a parameter. Menus,
 * parameter updates and dialogs finish their work through the message queue, so several steps run
 * it before they check. Several tests also destroy a component or change its selection while a
 * menu or dialog is still closing.
 */
#include "storage/Locations.h"
#include "tests/support/Sandbox.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/menus/OXButtonsGroupAlias.h"
#include "ui/widgets/menus/OXPresetManagerComponent.h"

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::Pair;

// Lists the open menu as text: square brackets mark a ticked item, round ones an item that cannot
// be chosen.
auto menuItems()
{
    return toStrings(User::getMenuItems());
}

class ComboBox : public WidgetTest
{
protected:
    ComboBox()
    {
        box->setTitle("Choice");
        place(*box);
    }

    void addItemsOfEveryKind()
    {
        box->addItem("First", 1);
        box->addItem("Unavailable", 2);
        box->setItemEnabled(2, false);
        // Goes straight into the menu, because this item is to act when chosen without ever
        // becoming the selection.
        box->getRootMenu()->addItem(UntickableItem::create("Action", 3, *box));
        box->addSeparator();
        box->addItem("Last", 4);
        // Selects without a notification, so that reports is still empty when a test begins.
        box->setSelectedId(1, juce::dontSendNotification);
    }

    // Held by pointer so that a test can destroy the box while its menu is open.
    std::unique_ptr<NestedComboBox> box =
        std::make_unique<NestedComboBox>(ControlTag{48}, &reports, images.getImage("VERIDOME_menu_bl_d_png"));
};

TEST_F(ComboBox, ReportsAChoiceAndAnActionDifferently)
{
    addItemsOfEveryKind();
    auto timesClosed = 0;
    box->onPopupClosed = [&] { ++timesClosed; };

    user.click(*box);
    EXPECT_THAT(menuItems(), ElementsAre("[First]", "(Unavailable)", "Action", "Last"));
    EXPECT_GE(User::getOpenMenu()->getWidth(), 244);
    saveScreenshots(*User::getOpenMenu(), "menu");

    User::chooseMenuItem("Action");
    // The action is reported and remembered, but the selection stays at item 1.
    EXPECT_THAT(reports.all, ElementsAre(Pair(48, 3)));
    EXPECT_EQ(box->getLastUntickableItemId(), 3);
    EXPECT_EQ(box->getSelectedId(), 1);

    user.choose(*box, {"Last"});
    EXPECT_THAT(reports.all, ElementsAre(Pair(48, 3), Pair(48, 2)));
    EXPECT_EQ(box->getSelectedId(), 4);
    // Called once for each closing, after an action as well as after a choice.
    EXPECT_EQ(timesClosed, 2);
}

// An update that the editor had queued may show the stored item again as the menu closes, before a report that the
// framework would make later. The user's choice must hold all the same.
TEST_F(ComboBox, AppliesTheChosenItemThoughAnUpdateShowsTheOneBeforeAsTheMenuCloses)
{
    addItemsOfEveryKind();
    // Plays the queued update: it puts item 1 back at the moment the menu closes. The choice of
    // item 4 must still be reported, and only once.
    box->onPopupClosed = [this] { box->setSelectedId(1, juce::dontSendNotification); };

    user.choose(*box, {"Last"});
    EXPECT_THAT(reports.choices, ElementsAre(4));
}

TEST_F(ComboBox, StepsOverWhatCannotBeSelected)
{
    addItemsOfEveryKind();
    const auto selectionAfterScrolling = [this](float delta, bool isSmooth = false)
    {
        user.scroll(*box, delta, isSmooth);
        return box->getSelectedId();
    };

    // The steps build on each other. Up from the first item and a delta of 0 change nothing; down
    // goes from 1 straight to 4, past the disabled item 2 and the action 3, and stops there.
    // Smooth scrolling adds up: the first 0.125 is not enough for a step, the second completes it.
    EXPECT_EQ(selectionAfterScrolling(0.2f), 1);
    EXPECT_EQ(selectionAfterScrolling(0.0f), 1);
    EXPECT_EQ(selectionAfterScrolling(-0.2f), 4);
    EXPECT_EQ(selectionAfterScrolling(-0.2f), 4);
    EXPECT_EQ(selectionAfterScrolling(0.125f, true), 4);
    EXPECT_EQ(selectionAfterScrolling(0.125f, true), 1);

    box->disableMouseWheel();
    // Only the wheel is switched off; the arrow key below still moves the selection.
    EXPECT_EQ(selectionAfterScrolling(-0.2f), 1);

    box->grabKeyboardFocus();
    user.pressKey(juce::KeyPress::downKey);
    EXPECT_EQ(box->getSelectedId(), 4);
}

TEST_F(ComboBox, SaysThatItIsEmptyAndCanBeFilledLater)
{
    // The second opening shows that the placeholder is not added again each time.
    for (int opening = 0; opening < 2; ++opening)
    {
        user.click(*box);
        EXPECT_THAT(menuItems(), ElementsAre("((no choices))"));
        // The menu closes through the message queue, which has to run before the box can be opened
        // afresh.
        User::getOpenMenu()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        deliverMessages();
    }

    box->addItem("First", 1);
    user.choose(*box, {"First"});
    EXPECT_EQ(box->getText(), "First");
}

TEST_F(ComboBox, NestsItemsAndMarksTheWayToTheSelection)
{
    // Each entry has an id, a text, the submenus that lead to it and, if given, the text for the
    // closed box. Both Alder entries share one submenu although Birch stands between them, and the
    // box shows "Alder Two" where the menu says just "Two".
    box->setEntries({{1, "None"},
                     {2, "One", {"Alder"}, "Alder One"},
                     {3, veryLongName, {"Birch"}},
                     {4, "Two", {"Alder"}, "Alder Two"}});
    user.choose(*box, {"Alder", "Two"});
    EXPECT_EQ(box->getSelectedId(), 4);
    EXPECT_EQ(box->getFaceText(), "Alder Two");

    user.click(*box);
    EXPECT_THAT(menuItems(), ElementsAre("None", "[Alder]", "Birch"));
    saveScreenshots(*User::getOpenMenu(), "nested-menu");

    User::chooseMenuItem("Birch");
    // A long name must not stretch the submenu without limit.
    EXPECT_LT(User::getOpenMenu()->getWidth(), 500);
    User::chooseMenuItem(veryLongName);
    box->setSize(130, 28);
    inspect("combo-box");
}

TEST_F(ComboBox, KeepsAVeryLongMenuOnTheScreen)
{
    for (int id = 1; id <= 500; ++id)
        box->addItem("Model " + juce::String(id), id);

    user.click(*box);
    auto& menu = *User::getOpenMenu();
    // 500 items are far too many for the height of a screen, yet the menu has to stay within it
    // and the last item has to remain reachable.
    EXPECT_TRUE(menu.getParentMonitorArea().contains(menu.getBounds()));

    saveScreenshots(menu, "long-menu");
    User::chooseMenuItem("Model 500");
    EXPECT_EQ(box->getSelectedId(), 500);
}

TEST_F(ComboBox, CanGoWhileItsMenuIsOpen)
{
    addItemsOfEveryKind();
    // This item outlives the box it was made for. Its callback must notice that the box is gone,
    // report nothing and return false, which tells the framework that there is nothing further to
    // do.
    const auto orphan = UntickableItem::create("Action", 3, *box);
    user.click(*box);
    ASSERT_NE(User::getOpenMenu(), nullptr);

    box.reset();
    EXPECT_TRUE(pumpUntil([] { return User::getOpenMenu() == nullptr; }));
    EXPECT_FALSE(orphan.customCallback->menuItemTriggered());
    EXPECT_TRUE(reports.all.empty());
}

using ButtonGroup = WidgetTest;

TEST_F(ButtonGroup, ActsAsOneSelectorForAChoiceParameter)
{
    OXButtonsGroupAlias group(processor.getPrivateParameters(), "Selected View");
    std::vector<std::shared_ptr<OXOnOffButton>> buttons;
    for (const auto& [text, slice] : {std::pair("Spaces", "left"), {"Headphones", "center"}, {"News", "right"}})
    {
        const auto x = buttons.empty() ? 40 : buttons.back()->getRight();
        // The reference is good for this pass only, since the next emplace_back may move the
        // elements.
        auto& button = buttons.emplace_back(std::make_shared<OXOnOffButton>(
            ControlTag::none, images.getImage(juce::String("Toggle_L_") + slice + "_slice_png")));
        button->setTexts(text);
        place(*button, x);
        // The size already counts the new button, so the ids run from 1 to 3, while the
        // parameter's values run from 0 to 2.
        group.addButton(button, static_cast<int>(buttons.size()));
    }
    const auto states = [&] {
        return std::vector{buttons[0]->getToggleState(), buttons[1]->getToggleState(), buttons[2]->getToggleState()};
    };
    EXPECT_THAT(states(), ElementsAre(true, false, false));

    // A second click on the chosen button must not switch it off, or the group would be left
    // without a choice.
    for (int click = 0; click < 2; ++click)
    {
        user.click("Headphones");
        EXPECT_THAT(states(), ElementsAre(false, true, false));
        EXPECT_EQ(processor.getParameterRealValue(ParameterIndex::SelectedView), 1.0f);
    }
    inspect("button-group");

    processor.set(ParameterIndex::SelectedView, 2.0f);
    // The buttons follow a change of the parameter through the message queue.
    deliverMessages();
    EXPECT_THAT(states(), ElementsAre(false, false, true));
}

class PresetManager : public WidgetTest
{
protected:
    PresetManager()
    {
        writePreset("Loud.xml", 6.0f);
        writePreset("Studio/Warm.xml", -3.0f);

        const auto builtIn = writePreset("Factory.xml", 0.0f);
        // Turns the saved file into a built-in preset by editing its text. The presets are
        // reloaded afterwards so that the list takes the change in.
        builtIn.replaceWithText(builtIn.loadFileAsString().replace("BuiltIn=\"0\"", "BuiltIn=\"1\""));
        presets.reloadPresets();
        // Writing the files moved the volume, so the tests start again from the defaults.
        presets.resetToDefaults();

        view = std::make_unique<OXPresetManagerComponent>(
            images, presets, [this](const auto& title, const auto& message) { errors.add(title + ": " + message); });
        place(*view);
    }

    // Sets the volume and saves it, which leaves the parameter changed. The volume then tells
    // which preset is loaded: 6 is Loud, -3 is Warm and 0 is Factory.
    juce::File writePreset(const juce::String& path, float decibels)
    {
        const auto file = getPresetsFolder().getChildFile(path);
        file.getParentDirectory().createDirectory();
        processor.set(ParameterIndex::Volume, decibels);
        presets.savePreset(file, true, false);
        return file;
    }

    int getVolume() const { return juce::roundToInt(processor.getParameterRealValue(ParameterIndex::Volume)); }
    OXComboBox& getBox() { return get<OXComboBox>(window, "Preset"); }

    OXPresetsManager& presets = processor.getPresetsManager();
    juce::StringArray errors;
    // Declared last and so destroyed first, because its callback writes to errors and it works on
    // presets.
    std::unique_ptr<OXPresetManagerComponent> view;
};

TEST_F(PresetManager, ListsLoadsAndMarksPresets)
{
    user.choose(getBox(), {"Factory"});
    user.click(getBox());
    // The built-in preset comes first, and Save is not offered while it is loaded.
    EXPECT_THAT(menuItems(),
                ElementsAre("[Factory]", "Loud", "Studio", "(Save)", "Save as...", "Open Preset folder..."));
    saveScreenshots(*User::getOpenMenu(), "preset-menu");
    User::chooseMenuItem("Studio");
    User::chooseMenuItem("Warm");
    EXPECT_EQ(getVolume(), -3);

    processor.set(ParameterIndex::Volume, 10.0f);
    EXPECT_TRUE(pumpUntil([this] { return getBox().getFaceText() == "* Warm"; }));
    inspect("preset-manager");

    // Choosing the preset that is already selected loads it again, which drops the change and the
    // asterisk.
    user.choose(getBox(), {"Studio", "Warm"});
    EXPECT_EQ(getVolume(), -3);
    EXPECT_EQ(getBox().getFaceText(), "Warm");

    // The order is Factory, Loud, Warm, and it wraps around: next after Warm is Factory, and two
    // steps back from there lead past Warm to Loud with its 6 dB.
    user.click("Next preset");
    EXPECT_EQ(getBox().getFaceText(), "Factory");
    user.click("Previous preset");
    user.click("Previous preset");
    EXPECT_EQ(getVolume(), 6);
}

TEST_F(PresetManager, LoadsTheChosenPresetThoughAnUpdateShowsTheOneBeforeAsTheMenuCloses)
{
    user.choose(getBox(), {"Factory"});
    const auto factory = getBox().getSelectedId();
    getBox().onPopupClosed = [&] { getBox().setSelectedId(factory, juce::dontSendNotification); };

    user.choose(getBox(), {"Loud"});
    EXPECT_EQ(getVolume(), 6);
}

TEST_F(PresetManager, SavesOverThePresetOrUnderANewName)
{
    user.choose(getBox(), {"Loud"});
    processor.set(ParameterIndex::Volume, 9.0f);
    user.choose(getBox(), {"Save"});
    EXPECT_EQ(getBox().getFaceText(), "Loud");

    processor.set(ParameterIndex::Volume, -20.0f);
    // The ".5" belongs to the name and must not be taken for a file extension.
    view->savePresetAs(getPresetsFolder().getChildFile("Mix 1.5"));
    EXPECT_EQ(getBox().getFaceText(), "Mix 1.5");

    user.choose(getBox(), {"Loud"});
    // The live volume was -20, so the 9 can only come from the file that Save wrote over the old
    // 6.
    EXPECT_EQ(getVolume(), 9);
    user.choose(getBox(), {"Mix 1.5"});
    EXPECT_EQ(getVolume(), -20);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PresetManager, TellsTheUserOfAPresetThatWasNotSaved)
{
    // Loud.xml is a file, so nothing can be created beneath it. The second name becomes Loud.xml,
    // which exists and must not be overwritten; its 6 dB below prove that it was left alone.
    view->savePresetAs(getPresetsFolder().getChildFile("Loud.xml/Inside.xml"));
    view->savePresetAs(getPresetsFolder().getChildFile("Loud"));

    EXPECT_THAT(toStrings(errors),
                ElementsAre(testing::MatchesRegex("Could not save the preset: .*Inside.xml\" could not be written."),
                            testing::EndsWith("Loud.xml\" already exists.")));
    user.choose(getBox(), {"Loud"});
    EXPECT_EQ(getVolume(), 6);
}

TEST_F(PresetManager, CanGoWhileItsFileDialogIsOpen)
{
    // With no file dialog program on the path, the framework shows its own.
    const auto path = juce::SystemStats::getEnvironmentVariable("PATH", "");
    setVariable("PATH", getSandboxFolder().getFullPathName());
    user.choose(getBox(), {"Save as..."});
    // The variable holds for the whole process, so it is put back before the ASSERT, which may
    // leave the test early.
    setVariable("PATH", path);
    ASSERT_EQ(juce::Component::getNumCurrentlyModalComponents(), 1);

    view.reset();
    deliverMessages();
    // The dialog has to go with the view that opened it, and the count of three shows that nothing
    // was saved.
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_EQ(presets.getPresets().size(), 3u);
}
} // namespace
} // namespace ostrel::test
