#pragma once

#include "content/records/AdsDescription.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

/** The processor's ad: a splash picture between two skyscrapers, each of which opens its own page. */
class AdDialog : public OverlayDialog
{
public:
    explicit AdDialog(const ViewContext& context);

    /** False when no ad is installed, or none of its pictures. */
    bool hasPictures() const noexcept { return !placements.isEmpty(); }

private:
    class Placement;

    juce::OwnedArray<juce::Button> placements;
    OXKickButton close;
};

} // namespace ostrel
