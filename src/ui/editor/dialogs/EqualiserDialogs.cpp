/*
 * Carries edits from the two equaliser dialogs to the processor and its state back to them. A
 * change to a curve writes one band at once, a button goes through handleClick(), and refresh()
 * reloads both dialogs. The room's dialog learns its space from refresh(), and later room edits go
 * to the id that it holds. Both callbacks must be set before use, as calling an empty
 * std::function throws.
 */
#include "ui/editor/dialogs/EqualiserDialogs.h"

#include "ui/editor/common/Layout.h"
#include "ui/widgets/look/DisplayText.h"

namespace ostrel
{

EqualiserDialogs::EqualiserDialogs(const ViewContext& viewContext)
    : context(viewContext), output(context.processor.getOutputEQBands(), ControlTag::outputEQClose,
                                   ControlTag::outputEQReset, ControlTag::outputEQFirstBand),
      room({}, ControlTag::roomEQClose, ControlTag::roomEQReset, ControlTag::roomEQFirstBand)
{
    // The dialog is the source of this change, so the band is read from it and no refresh()
    // follows. The callback keeps `this`, which must therefore stay where it was built.
    output.getCurve().onBandChanged = [this](int index)
    {
        const auto band = output.getBands()[index];
        context.processor.setOutputEQBand(index, band.frequency, band.Q, band.gain);
        onEdited();
    };

    room.getCurve().onBandChanged = [this](int index)
    {
        const auto band = room.getBands()[index];
        context.processor.setRoomEQBand(room.getWhichEq(), index, band.frequency, band.Q, band.gain);
        onEdited();
    };
}

void EqualiserDialogs::addTo(juce::Component& parent)
{
    for (auto* dialog : {&output, &room})
    {
        dialog->setBounds(Layout::stage);
        dialog->initContent(context.listener, context.images);
        parent.addChildComponent(dialog);
    }
}

void EqualiserDialogs::handleClick(const OXControlBase& control)
{
    using enum ControlTag;
    auto& processor = context.processor;
    const auto tag = control.tag;
    // Called only in the branches for switches and bands, since the cast holds for no other kind
    // of control.
    const auto isOn = [&] { return static_cast<const OXTextButtonWithTag&>(control).getToggleState(); };

    if (tag == editOutputEQ || tag == editRoomEQ)
        toggle(tag == editOutputEQ ? output : room);
    else if (tag == outputEQClose || tag == roomEQClose)
        close();
    else if (tag == outputEQReset)
        processor.resetOutEQ();
    else if (tag == roomEQReset)
        processor.resetRoomEQ(room.getWhichEq());
    else if (tag >= outputEQFirstBand && tag <= outputEQLastBand)
        processor.setOutputEQBandOn(tag - outputEQFirstBand, isOn());
    else if (tag >= roomEQFirstBand && tag <= roomEQLastBand)
        processor.setRoomEQBandOn(room.getWhichEq(), tag - roomEQFirstBand, isOn());
    else if (tag == roomEQSwitch)
        processor.setRoomEQOn(context.getSelected(kSelectedEnvironment), isOn());
    else
        return;

    // Opening a dialog ends here too, so it shows the processor's current values.
    refresh();
    onEdited();
}

void EqualiserDialogs::refresh()
{
    output.applyEQ(context.processor.getOutputEQBands(), "Output EQ", 0);
    output.setBandsEnabled(context.processor.isOutputEQOn());

    const auto space = context.getPlayingSpace();
    if (space == nullptr)
        return room.setVisible(false);

    const auto state = context.getLibrary().getRoomEQState(space->ID);
    room.applyEQ(state.eq, applyDisplayNameReplacements(space->Name), space->ID);
    room.setBandsEnabled(state.eq_on);
}

void EqualiserDialogs::close()
{
    output.setVisible(false);
    room.setVisible(false);
}

void EqualiserDialogs::toggle(EQ5BandsEditDialog& dialog)
{
    // Read before close() hides both; otherwise a second click on the same button would open the
    // dialog again.
    const auto wasOpen = dialog.isVisible();
    close();
    if (wasOpen)
        return;

    // Runs while both dialogs are hidden, so a handler that calls close() does not undo the
    // opening.
    onOpened();
    dialog.setVisible(true);
}

} // namespace ostrel
