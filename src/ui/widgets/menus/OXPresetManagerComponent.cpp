/*
 * Keeps a preset box and two arrows in step with the presets manager, which holds the real state.
 * A timer compares the manager's current index with `shownIndex`, and loading, saving and
 * cancelling a save also end in `rebuildMenu`, the one place that updates `shownIndex`. Preset
 * indices serve as menu item ids, while the commands below them have ids of their own and come
 * back through `untickableItemClicked`.
 */
#include "ui/widgets/menus/OXPresetManagerComponent.h"

#include "storage/Locations.h"

namespace ostrel
{
namespace
{
constexpr int pollIntervalMs = 100;
constexpr int arrowWidth = 24;
constexpr auto presetExtension = ".xml";

NestedComboBox::Entry toEntry(const OXPresetsManager::Preset& preset)
{
    // With "/" as the separator, "Bass/Dark" becomes the levels "Bass" and "Dark". A folder of "."
    // leaves the list empty.
    auto folders = juce::StringArray::fromTokens(preset.folder, juce::File::getSeparatorString(), "");
    folders.removeString(".");
    return {preset.index, preset.fileName, folders};
}
} // namespace

OXPresetManagerComponent::OXPresetManagerComponent(const MRImagesContainer& images, OXPresetsManager& presetsManager,
                                                   ErrorReporter errorReporter)
    : presets(presetsManager), reportError(std::move(errorReporter)),
      previousButton(ControlTag::none, images.getImage("prevArr_svg"), 1),
      nextButton(ControlTag::none, images.getImage("nextArr_svg"), 1), box(images.getImage("VERIDOME_menu_bl_d_png"))
{
    const auto addArrow = [this](OXButton& arrow, const juce::String& title, int delta)
    {
        arrow.setTitle(title);
        arrow.setTooltip(title);
        arrow.onClick = [this, delta] { stepPreset(delta); };
        addAndMakeVisible(arrow);
    };
    addArrow(previousButton, "Previous preset", -1);
    addArrow(nextButton, "Next preset", 1);

    box.setTooltip("Load or save a preset");
    box.onPresetChosen = [this](int index) { loadPreset(index); };
    addAndMakeVisible(box);

    setSize(300, 28);
    // The timer rebuilds only when the index differs from `shownIndex`, which starts as
    // `noPreset`. Without this call a manager that has no current preset would leave the menu
    // unfilled.
    rebuildMenu();
    startTimer(pollIntervalMs);
}

void OXPresetManagerComponent::resized()
{
    auto area = getLocalBounds();
    previousButton.setBounds(area.removeFromLeft(arrowWidth));
    nextButton.setBounds(area.removeFromRight(arrowWidth));
    box.setBounds(area.reduced(2, 0));
}

void OXPresetManagerComponent::timerCallback()
{
    if (presets.getCurrentPresetIndex() != shownIndex)
        rebuildMenu();

    // Cheap enough for each tick, since the box repaints only when the flag changes.
    box.setEdited(presets.isEdited());
}

void OXPresetManagerComponent::rebuildMenu()
{
    shownIndex = presets.getCurrentPresetIndex();

    std::vector<NestedComboBox::Entry> entries;
    std::ranges::transform(presets.getPresets(), std::back_inserter(entries), toEntry);
    // Both arrows have to be set before `entries` is moved into the box.
    previousButton.setEnabled(!entries.empty());
    nextButton.setEnabled(!entries.empty());
    box.setEntries(std::move(entries));

    auto& menu = *box.getRootMenu();
    menu.addSeparator();
    menu.addItem(UntickableItem::create("Save", saveItemId, *this).setEnabled(!presets.isBuiltIn(shownIndex)));
    menu.addItem(UntickableItem::create("Save as...", saveAsItemId, *this));
    menu.addItem(UntickableItem::create("Open Preset folder...", openFolderItemId, *this));

    // A notification would run the box's `onChange`, which reports a choice and so would load the
    // preset again and come back here.
    box.setSelectedId(shownIndex, juce::dontSendNotification);
    box.setEdited(presets.isEdited());
}

void OXPresetManagerComponent::loadPreset(int index)
{
    presets.loadPreset(index);
    // The box has already switched to the chosen item. Rebuilding sets it to whatever index the
    // manager holds after the load.
    rebuildMenu();
}

void OXPresetManagerComponent::stepPreset(int delta)
{
    const auto count = static_cast<int>(presets.getPresets().size());
    const auto next = presets.getCurrentPresetIndex() + delta;
    // Indices run from 1 to `count` and wrap at both ends: of 5 presets, 5 + 1 = 6 becomes 1 and 1
    // - 1 = 0 becomes 5. An empty list does not get here from the arrows, as `rebuildMenu`
    // disables them.
    loadPreset(next < 1 ? count : next > count ? 1 : next);
}

void OXPresetManagerComponent::untickableItemClicked(int itemId)
{
    const auto currentFile = presets.getCurrentPresetFile();

    if (itemId == openFolderItemId)
    {
        if (const auto folder = getPresetsFolder(); folder != juce::File() && folder.createDirectory())
            folder.startAsProcess();
    }
    else if (itemId == saveItemId && currentFile != juce::File())
    {
        finishSave(presets.saveCurrentPreset(false), currentFile);
    }
    else
    {
        // "Save" lands here too when the current preset has no file to write to.
        chooseFileToSave();
    }
}

void OXPresetManagerComponent::chooseFileToSave()
{
    using Browser = juce::FileBrowserComponent;

    const auto suggestion = getChildOrNothing(getPresetsFolder(), juce::String("My preset") + presetExtension);
    // Held in a member because the dialog is asynchronous and the chooser must outlive this
    // method.
    fileChooser = std::make_unique<juce::FileChooser>("Save preset", suggestion, juce::String("*") + presetExtension);
    fileChooser->launchAsync(Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting,
                             [self = SafePointer(this)](const juce::FileChooser& chooser)
                             {
                                 if (self != nullptr)
                                     self->savePresetAs(chooser.getResult());
                             });
}

void OXPresetManagerComponent::savePresetAs(const juce::File& file)
{
    if (file == juce::File())
    {
        // The user may have renamed or deleted presets in the dialog.
        presets.reloadPresets();
        return rebuildMenu();
    }

    // The dialog has asked about overwriting the name as typed, not the one with the extension added.
    const auto isAsTyped = file.hasFileExtension(presetExtension);
    // The extension is appended, not substituted, so "Lead 1.2" becomes "Lead 1.2.xml" and keeps
    // its ".2".
    const auto target = isAsTyped ? file : juce::File(file.getFullPathName() + presetExtension);
    finishSave(presets.savePreset(target, isAsTyped, false), target);
}

void OXPresetManagerComponent::finishSave(OXPresetsManager::SaveResult result, const juce::File& file)
{
    // Comes before the report, so the menu is up to date whether or not the save worked.
    rebuildMenu();

    if (result != OXPresetsManager::SaveResult::saved)
        reportError(
            "Could not save the preset",
            file.getFullPathName().quoted()
                + (result == OXPresetsManager::SaveResult::fileExists ? " already exists." : " could not be written."));
}

} // namespace ostrel
