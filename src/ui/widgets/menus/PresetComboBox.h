#pragma once

#include "ui/widgets/menus/NestedComboBox.h"

namespace ostrel
{

/** The preset selector: it marks an edited preset, and reports a choice of the current one too, which reloads it. */
class PresetComboBox : public NestedComboBox
{
public:
    explicit PresetComboBox(std::shared_ptr<OXImage> image);

    void setEdited(bool isEdited);

    /** Called with the id of each preset that the user chooses, by menu or key. */
    std::function<void(int)> onPresetChosen;

    juce::String getFaceText() const override;

private:
    void popupClosed(int result) override;
    void reportChoice();

    bool edited = false;
};

} // namespace ostrel
