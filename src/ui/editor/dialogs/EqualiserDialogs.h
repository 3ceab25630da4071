#pragma once

#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/eq/EQ5BandsEditDialog.h"

namespace ostrel
{

/** The dialogs of the output equaliser and of the selected space's, and the road from their edits to the processor.
    At most one of them is open. Message thread. */
class EqualiserDialogs
{
public:
    explicit EqualiserDialogs(const ViewContext& viewContext);

    /** Adds both, hidden. */
    void addTo(juce::Component& parent);

    /** Handles a click on any of the equalisers' buttons, and ignores other controls. */
    void handleClick(const OXControlBase& control);

    /** Shows the processor's equalisers. The room's dialog follows the selection, and closes when no space plays. */
    void refresh();

    void close();

    /** Called after an edit, for the miniature curves. */
    std::function<void()> onEdited;

    /** Called when either dialog opens. */
    std::function<void()> onOpened;

private:
    void toggle(EQ5BandsEditDialog& dialog);

    const ViewContext context;
    EQ5BandsEditDialog output, room;
};

} // namespace ostrel
