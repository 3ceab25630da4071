#pragma once

#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

/** Asks before the downloaded content is deleted; a yes reports `ControlTag::confirmDeleteContent`. */
class DeleteContentDialog : public OverlayDialog
{
public:
    explicit DeleteContentDialog(const ViewContext& context);

    void paint(juce::Graphics& g) override;

private:
    juce::Label title, message;
    OXKickButton cancel, confirm;
};

} // namespace ostrel
