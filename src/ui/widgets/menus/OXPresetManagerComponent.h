#pragma once

#include "images/MRImagesContainer.h"
#include "processor/state/OXPresetsManager.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/menus/PresetComboBox.h"

namespace ostrel
{

/** Shows the current preset between two arrows, with a menu of all presets by folder and the commands to save them.
    It follows the manager by itself. 300 x 28 at first; any width will do. Message thread. */
class OXPresetManagerComponent : public juce::Component, public UntickableItem::Listener, private juce::Timer
{
public:
    enum ItemIds
    {
        saveItemId = 972159415,
        saveAsItemId = 972159416,
        openFolderItemId = 972159417
    };

    using ErrorReporter = std::function<void(const juce::String& title, const juce::String& message)>;

    /** `errorReporter` tells the user of a preset that could not be saved. The manager outlives the component. */
    OXPresetManagerComponent(const MRImagesContainer& images, OXPresetsManager& presetsManager,
                             ErrorReporter errorReporter);

    /** What "Save as..." does with the answer of its file dialog; no file means that it was cancelled. */
    void savePresetAs(const juce::File& file);

    void untickableItemClicked(int itemId) override;
    void resized() override;

private:
    void timerCallback() override;
    void rebuildMenu();
    void loadPreset(int index);
    void stepPreset(int delta);
    void chooseFileToSave();
    void finishSave(OXPresetsManager::SaveResult result, const juce::File& file);

    OXPresetsManager& presets;
    ErrorReporter reportError;
    OXKickButton previousButton, nextButton;
    PresetComboBox box;
    std::unique_ptr<juce::FileChooser> fileChooser;
    int shownIndex = OXPresetsManager::noPreset;
};

} // namespace ostrel
