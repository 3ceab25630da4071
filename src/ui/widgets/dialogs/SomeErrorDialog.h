#pragma once

#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

/** Reports a failure with a title, a message and an "OK" button. */
class SomeErrorDialog : public OverlayDialog
{
public:
    explicit SomeErrorDialog(const MRImagesContainer& images);

    /** Replaces both texts and shows the dialog with "OK" as its only button. */
    void showError(const juce::String& title, const juce::String& message);

    /** Each runs when its button has closed the dialog, and may replace itself. */
    std::function<void()> onOk, onCancel, onRetry;

    void paintOverChildren(juce::Graphics& g) override;

private:
    juce::Label titleLabel, messageLabel;
    OXKickButton okButton{ControlTag::none}, cancelButton{ControlTag::none}, retryButton{ControlTag::none};
};

} // namespace ostrel
