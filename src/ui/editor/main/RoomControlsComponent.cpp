/*
 * Shows and lays out the controls for rendering a space: ambience and equaliser on the left,
 * engine, order and head tracking on the right. A refresh reads the ambience and equaliser
 * settings from the library under the playing space's id, and the rest from the processor's stored
 * values. Nothing is written back here; values are set without notifications, so a refresh does
 * not look like user input. Captions, the ambience percentage and the dividing lines are painted
 * by this component itself, and so need its own repaint when a value changes.
 */
#include "ui/editor/main/RoomControlsComponent.h"

#include "ui/editor/common/Drawing.h"
#include "ui/editor/common/Layout.h"
#include "ui/widgets/eq/EQ5BandsResponseCurve.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{

// The middle of the slider's range of 0 to 2, shown as 100 %. It is also the value shown while no
// space is playing.
constexpr double ambienceAsCaptured = 1.0;
constexpr int switchesLeft = 292;
constexpr int switchesWidth = 164;

} // namespace

RoomControlsComponent::RoomControlsComponent(const ViewContext& viewContext)
    : context(viewContext), ambience(ControlTag::roomAmbience),
      roomEQ(ControlTag::roomEQSwitch, context.getImage("roomEQ_btn_png")),
      editRoomEQ(ControlTag::editRoomEQ, context.getImage("EditPencil_svg")),
      realTimeEngine(ControlTag::realTimeEngine, context.getImage("Button_L_png")),
      thirdOrder(ControlTag::thirdOrder, context.getImage("Toggle_S_left_slice_png")),
      fifthOrder(ControlTag::fifthOrder, context.getImage("Toggle_S_right_slice_png")),
      headTracking(ControlTag::headTracking, context.getImage("Button_L_png"))
{
    ambience.setImages(context.getImage("Roominess_slider_svg"), context.getImage("SliderHandle_svg"));
    ambience.setRange(0.0, 2.0, 0.01);
    ambience.setDoubleClickReturnValue(true, ambienceAsCaptured);
    // The percentage above the slider is drawn by this component, so the slider's own repaint
    // would leave the old number standing.
    ambience.onValueChange = [this] { repaint(); };
    context.addControl(*this, ambience, "Room ambience",
                       "How much of the room you hear. Double click for the space as it was captured");

    context.addControl(*this, roomEQ, "Room EQ", "Switch this space's equaliser on or off");
    context.addControl(*this, editRoomEQ, "Edit room EQ", "Edit this space's equaliser");

    realTimeEngine.setTexts("On", "Off");
    context.addControl(*this, realTimeEngine, "Real-time engine",
                       "Render spaces live, not from pre-rendered responses. Takes more processing power");

    thirdOrder.setTexts("3rd");
    fifthOrder.setTexts("5th");
    context.addControl(*this, thirdOrder, "3rd order", "Render spaces at the third order");
    context.addControl(*this, fifthOrder, "5th order", "Render spaces at the fifth order, for sharper directions");

    headTracking.setTexts("On", "Off");
    context.addControl(*this, headTracking, "Head tracking",
                       "This choice is stored, but does not change the sound: no tracker is read");
}

void RoomControlsComponent::refresh()
{
    const auto space = context.getPlayingSpace();
    auto& library = context.getLibrary();

    // These three act on the settings of one space and have no target without it. The engine,
    // order and tracking switches stay usable.
    for (auto* control : std::initializer_list<juce::Component*>{&ambience, &roomEQ, &editRoomEQ})
        control->setEnabled(space != nullptr);

    ambience.setValue(space != nullptr ? library.getRoominess(space->ID) : ambienceAsCaptured,
                      juce::dontSendNotification);
    // The null test comes first and keeps the id from being read when no space is playing.
    roomEQ.setToggleState(space != nullptr && library.isRoomEQOn(space->ID), juce::dontSendNotification);
    refreshRoomEQCurve();

    const auto& processor = context.processor;
    // Exactly one of the two order buttons is lit: a stored 5 lights the fifth, and any other
    // number lights the third.
    const auto isFifthOrder = static_cast<int>(processor.getNonParamValue(kSpatialEngineOrder)) == 5;
    realTimeEngine.setToggleState(processor.getNonParamValue(kSpatialEngineOn), juce::dontSendNotification);
    thirdOrder.setToggleState(!isFifthOrder, juce::dontSendNotification);
    fifthOrder.setToggleState(isFifthOrder, juce::dontSendNotification);
    headTracking.setToggleState(processor.getNonParamValue(kHeadtrackerOnOff), juce::dontSendNotification);
    // Needed because setting the ambience without a notification does not run onValueChange, and
    // the greyed text colours may have changed too.
    repaint();
}

void RoomControlsComponent::refreshRoomEQCurve()
{
    const auto space = context.getPlayingSpace();
    // Without a space, the curve is computed from default-constructed bands, so the previous
    // space's curve does not linger on the button.
    EQ5BandsResponseCurve::computeResponse(
        &roomEQ.curve.points, space != nullptr ? context.getLibrary().getRoomEQBands(space->ID) : EQBands{});
    roomEQ.repaint();
}

void RoomControlsComponent::paint(juce::Graphics& g)
{
    drawCaption(g, "Room ambience", ambience);
    drawCaption(g, "Room EQ", roomEQ);
    drawCaption(g, "Real-time engine", realTimeEngine);
    drawCaption(g, "Renderer order", thirdOrder);
    drawCaption(g, "Head tracking", headTracking);

    g.setFont(Fonts::regular());
    g.setColour(ambience.isEnabled() ? Palette::text : Palette::outline);
    // Rounds instead of cutting off, since a product such as 0.29 * 100 can land just below 29 and
    // would read as 28. The text is 20 high and ends one pixel above the slider.
    g.drawText(juce::String(juce::roundToInt(ambience.getValue() * 100.0)) + " %",
               ambience.getBounds().withHeight(20).translated(0, -21), juce::Justification::centredRight);

    // A strip of 14 pixels right under the slider. "As captured" belongs at its centre because 1.0
    // is the middle of the range; a different range would put the label in the wrong place.
    const auto ends = ambience.getBounds().withHeight(14).withY(ambience.getBottom());
    g.setFont(Fonts::regular(10.0f));
    g.setColour(ambience.isEnabled() ? Palette::greyedText : Palette::outline);
    g.drawText("Less", ends, juce::Justification::centredLeft);
    g.drawText("As captured", ends, juce::Justification::centred);
    g.drawText("More", ends, juce::Justification::centredRight);

    g.setColour(Palette::divider);
    g.fillRect(switchesLeft, Layout::rule, switchesWidth, 1);
    // The last visible column is at width - 1; a line drawn at the full width would fall outside
    // the component.
    for (const auto x : {0, getWidth() - 1})
        g.fillRect(x, 0, 1, getHeight());
}

void RoomControlsComponent::resized()
{
    ambience.setTopLeftPosition(Layout::margin, Layout::firstRow);
    // Aligns the bottom edges of the equaliser's button and the head tracking switch, whose
    // heights may differ. With a row at 150 and heights of 60 and 20, the button starts at 110 and
    // both end at 170.
    roomEQ.setTopLeftPosition(Layout::margin, Layout::thirdRow + headTracking.getHeight() - roomEQ.getHeight());
    // Stands 4 pixels above the equaliser's button, flush with its right edge, and so has to be
    // placed after it.
    editRoomEQ.setTopRightPosition(roomEQ.getRight(), roomEQ.getY() - editRoomEQ.getHeight() - 4);

    realTimeEngine.setBounds(switchesLeft, Layout::firstRow, switchesWidth, realTimeEngine.getHeight());
    thirdOrder.setTopLeftPosition(switchesLeft, Layout::secondRow);
    // No gap is left here, as the two buttons are the left and right halves of one toggle.
    fifthOrder.setTopLeftPosition(thirdOrder.getRight(), Layout::secondRow);
    headTracking.setBounds(switchesLeft, Layout::thirdRow, switchesWidth, headTracking.getHeight());
}

} // namespace ostrel
