#pragma once

#include "ui/editor/settings/AudioStatus.h"
#include "ui/editor/settings/SettingsPage.h"
#include "ui/widgets/dialogs/FocusTakingOverlay.h"

namespace ostrel
{

/** The settings view. It turns its own pages and closes itself, on Escape too, since it holds the keyboard focus while
    it is open; the controls on the pages report to the editor. */
class SettingsComponent : public FocusTakingOverlay<juce::Component>, public OXControlsListener
{
public:
    /** The pages, as `SettingsTabNames` names them. */
    enum class Page
    {
        audio,
        userAccount,
        version,
        options,
        resources
    };

    SettingsComponent(const ViewContext& viewContext, const AudioStatusSource& audioStatus);

    /** Turns to the first page, whichever way the visibility goes. */
    void setVisible(bool shouldBeVisible) override;

    void showPage(Page page);

    /** Shows the present state on the open page; for the editor's timer. */
    void refresh(const SessionState& session);

    void controlChanged(OXControlBase* control, ControlAction action) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    const ViewContext context;
    std::shared_ptr<OXImage> background;
    juce::OwnedArray<OXKickButton> pageButtons;
    juce::Label heading;
    std::vector<std::unique_ptr<SettingsPage>> pages;
    OXKickButton close;
};

} // namespace ostrel
