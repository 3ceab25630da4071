/*
 * Exercises single controls, settings rows, the tooltip line, focus handling and the editor base
 * with a simulated user on a window. What the controls do is read back in three ways: from the tag
 * and action pairs gathered in reports, from parameter values in the processor, and from pixels of
 * the rendered face. The focus tests call the window peer's loss and gain handlers by hand around
 * a click, and the order of these calls is what they test. Anything that works by timer or message
 * is awaited with pumpUntil or deliverMessages before it is checked.
 */
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/OXPluginEditorBase.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/controls/OXKnob.h"
#include "ui/widgets/dialogs/FocusTakingOverlay.h"
#include "ui/widgets/focus/KeyboardFocusKeeper.h"
#include "ui/widgets/panels/CategoryContentWrap.h"
#include "ui/widgets/panels/OXTooltipComponent.h"

namespace ostrel::test
{
namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::Pair;
using Controls = WidgetTest;

/** Frames of 40 x 30 whose red value is 40 times their number; green tells scale 2 from scale 1. */
std::shared_ptr<OXImage> makeStrip(int frameCount)
{
    // One bitmap for each scale, with the frames stacked downwards: three frames at scale 2 make
    // an image of 80 x 180.
    const auto bitmaps = std::make_shared<MultiResImage>();
    for (const auto scale : {1, 2})
    {
        juce::Image image(juce::Image::ARGB, 40 * scale, 30 * scale * frameCount, true);
        // The red value has to fit into a byte: frame 6 gives 240, but frame 7 would give 280 and
        // wrap, so a strip can tell at most seven frames apart.
        for (int frame = 0; frame < frameCount; ++frame)
            image.clear(juce::Rectangle(0, 30 * frame, 40, 30) * scale,
                        juce::Colour(static_cast<juce::uint8>(40 * frame), scale == 2 ? 200 : 0, 0));
        bitmaps->setImageForScale(static_cast<float>(scale), image);
    }

    return std::make_shared<OXImage>(bitmaps);
}

int getShownFrame(juce::Component& control)
{
    // Samples the middle of a 40 x 30 face and undoes the colouring of makeStrip: a red of 120 is
    // frame 3.
    return render(control).getPixelAt(20, 15).getRed() / 40;
}

TEST_F(Controls, ReportTheirTagAndActionWhileOtherWidgetsReportNothing)
{
    OXKickButton button(ControlTag{11}, images.getImage("Button_M_png"));
    OXSlider slider(ControlTag{12});
    TaggedControl<juce::TextEditor> field(ControlTag{13});
    juce::TextButton plainButton;
    field.setSize(100, 24);
    plainButton.setSize(100, 24);
    button.addListener(&reports);
    slider.addListener(&reports);
    field.addListener(&reports);
    plainButton.addListener(&reports);
    place(button, 40, 40);
    place(slider, 40, 100);
    place(field, 40, 160);
    place(plainButton, 40, 220);

    // The plain button has the same listener but no tag, so it must leave the record empty. This
    // comes first, while nothing else has reported.
    user.click(plainButton);
    EXPECT_TRUE(reports.all.empty());

    user.click(button);
    EXPECT_THAT(reports.clicks, ElementsAre(11));
    EXPECT_THAT(reports.all, Contains(Pair(11, 1)));

    user.drag(slider, {40, 0});
    user.typeInto(field, "a");
    user.pressKey(juce::KeyPress::returnKey);
    user.pressKey(juce::KeyPress::escapeKey);
    // Takes the focus out of the field, the last of the four things done to it after typing,
    // Return and Escape.
    user.click(plainButton);
    // Pairs of tag and action. The first one is spelled out because the element type is deduced
    // from it; the braced ones convert to it. Contains asks only that each was reported, in
    // whatever order and however often.
    for (const auto& report : {std::pair(12, 6), {12, 7}, {12, 8}, {13, 9}, {13, 10}, {13, 11}, {13, 12}})
        EXPECT_THAT(reports.all, Contains(report));
}

TEST_F(Controls, ButtonsShowTheFrameOfTheirState)
{
    // Resting, hovered and pressed while off; then the same while on.
    const std::map<int, std::vector<int>> framesByCount{
        {1, {0, 0, 0, 0, 0, 0}}, {2, {0, 0, 1, 1, 1, 1}}, {4, {0, 1, 3, 2, 3, 3}}, {6, {0, 1, 2, 3, 4, 5}}};

    // With four frames, for example, the button shows 0, 1 and 3 while off, then 2, 3 and 3 while
    // on. With a single frame every state shows frame 0.
    for (const auto& [frameCount, expected] : framesByCount)
    {
        OXOnOffButton button(ControlTag::none, makeStrip(frameCount), frameCount);
        place(button);
        EXPECT_EQ(button.getLocalBounds(), juce::Rectangle(40, 30));

        std::vector<int> shown;
        // The release that ends the first round switches the button on, so the second round sees
        // the same three states while on.
        for (int click = 0; click < 2; ++click)
        {
            // The mouse is still over the button after a release, so it has to leave before the
            // resting frame can be seen.
            user.hover(window);
            shown.push_back(getShownFrame(button));
            user.hover(button);
            shown.push_back(getShownFrame(button));
            user.press();
            shown.push_back(getShownFrame(button));
            user.release();
        }

        EXPECT_EQ(shown, expected) << frameCount << " frames";
    }
}

TEST_F(Controls, FacesTakeTheBestScaleAndAreBlankWhenUnusable)
{
    OXKickButton button(ControlTag::none, makeStrip(2));
    EXPECT_EQ(render(button, 1.0f).getPixelAt(9, 9).getGreen(), 0);
    // Between two scales the larger bitmap is taken, whose green is 200, rather than the smaller
    // one enlarged.
    EXPECT_EQ(render(button, 1.5f).getPixelAt(9, 9).getGreen(), 200);

    // The strip itself is sound and has three frames; it is the count given with it that the
    // button cannot use, and it then draws nothing.
    for (const auto frameCount : {3, 0, -1})
    {
        button.setImage({}, makeStrip(3), frameCount);
        EXPECT_TRUE(isBlank(render(button)));
    }

    const auto bounds = button.getBounds();
    // Without an image the new position is not applied either: the button stays where it was and
    // only its face goes blank.
    button.setImage({5, 5}, nullptr, 2);
    EXPECT_EQ(button.getBounds(), bounds);
    EXPECT_TRUE(isBlank(render(button)));
}

TEST_F(Controls, SetAndFollowTheirParameters)
{
    auto& parameters = processor.getPublicParameters();
    OXOnOffButton power(parameters, "Plugin State", ControlTag::none, images.getImage("VERIDOME_ONOFF_png"));
    OXVolumeKnob volume(parameters, "Volume", ControlTag::none, images.getImage("VERIDOME_gain_wheel_png"));
    place(power, 40, 40);
    place(volume, 40, 100);

    user.click(power);
    EXPECT_FALSE(processor.isParameterOn(ParameterIndex::PluginState));
    // The click gave the button the focus, so Return toggles the same parameter back on.
    user.pressKey(juce::KeyPress::returnKey);
    EXPECT_TRUE(processor.isParameterOn(ParameterIndex::PluginState));

    // Tab moves on to the knob, where one press of the down key lowers the gain from 0 by a step
    // of 0.1.
    user.pressKey(juce::KeyPress::tabKey);
    user.pressKey(juce::KeyPress::downKey);
    EXPECT_NEAR(processor.getParameterRealValue(ParameterIndex::Volume), -0.1f, 0.001f);

    // Upwards is negative y, and raises the value. The double click then brings back the default
    // of 0.
    user.drag(volume, {0, -50});
    EXPECT_GT(processor.getParameterRealValue(ParameterIndex::Volume), 6.0f);
    user.doubleClick(volume);
    EXPECT_NEAR(processor.getParameterRealValue(ParameterIndex::Volume), 0.0f, 0.001f);

    // The other direction: a value set in the processor has to reach the knob.
    processor.set(ParameterIndex::Volume, 3.0f);
    EXPECT_NEAR(volume.getValue(), 3.0, 0.001);

    // With a fixed gain the knob no longer writes: the same drag that went beyond 6 above leaves
    // the parameter at the 3 set before.
    volume.setFixedGain(-12.0);
    user.drag(volume, {0, -50});
    EXPECT_NEAR(processor.getParameterRealValue(ParameterIndex::Volume), 3.0f, 0.001f);
}

TEST_F(Controls, RowsStackAndNameTheirControls)
{
    OXOnOffButton first(ControlTag::none, images.getImage("VERIDOME_ONOFF_png"));
    OXKickButton second(ControlTag::none, images.getImage("button_large_png"), 6);
    OXSlider third(ControlTag::none);
    SettingsRow firstRow("Zero latency"), hiddenRow("Hidden"), secondRow(veryLongName), thirdRow("Ambience");
    second.setTexts("Check now");
    third.setImages(images.getImage("Roominess_slider_svg"), images.getImage("SliderHandle_svg"));
    third.setValue(7.0);
    firstRow.setContent(first);
    secondRow.setContent(second);
    thirdRow.setContent(third);

    CategoryContentWrap list;
    // Only the width is given; the height comes from layoutItems.
    list.setSize(500, 0);
    for (auto* row : {&firstRow, &hiddenRow, &secondRow, &thirdRow})
        list.addItem(*row);
    // Hidden before the layout, which then has to close the gap.
    hiddenRow.setVisible(false);
    list.layoutItems();
    place(list);

    // Each visible row is 43 high. The hidden one takes no room, so the second row starts at 43
    // and not at 86, and the three visible rows end at 3 * 43 = 129.
    EXPECT_EQ(secondRow.getBounds(), juce::Rectangle(0, 43, 500, 43));
    EXPECT_EQ(list.getHeight(), 129);
    // The button has no text of its own; it is found by the name of its row.
    user.click("Zero latency");
    EXPECT_TRUE(first.getToggleState());
    user.pressKey(juce::KeyPress::tabKey);
    EXPECT_TRUE(second.hasKeyboardFocus(false));

    OXVolumeKnob volume(processor.getPublicParameters(), "Volume", ControlTag::none,
                        images.getImage("VERIDOME_gain_wheel_png"));
    processor.set(ParameterIndex::Volume, -10.5f);
    place(volume, 600, 40);
    inspect("rows");
}

TEST_F(Controls, AClickKeepsTheFocusThatItGaveWhenTheWindowHandsBackAnOlderOne)
{
    // In a host, a click first focuses the host's window and then the editor's again. The framework takes that for a
    // loss and a gain, and on the gain hands the focus back to what had it at the loss.
    const KeyboardFocusKeeper keeper(window);
    OXKickButton button(ControlTag::none, images.getImage("Button_M_png"));
    juce::TextEditor field;
    field.setSize(200, 24);
    place(button, 40, 40);
    place(field, 40, 100);
    auto& peer = *window.getPeer();

    // The button has the focus when the loss arrives, so the gain further down hands the focus
    // back to the button, although the field was clicked in between.
    user.click(button);
    peer.handleFocusLoss();
    user.click(field);
    peer.handleFocusGain();

    // Typed at once, before the keeper has heard of the restore, and then in its own time.
    user.type("typed");
    // The field must already have the focus here, or the first word would have gone to the button.
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &field);
    user.type(" later");
    EXPECT_EQ(field.getText(), juce::String("typed later"));

    // A window that is left and entered again with no click in between gets back what it had.
    user.pressKey(juce::KeyPress::tabKey);
    // The rest means nothing unless the button really has the focus, hence the assertion that ends
    // the test.
    ASSERT_EQ(juce::Component::getCurrentlyFocusedComponent(), &button);
    peer.handleFocusLoss();
    peer.handleFocusGain();
    // Gives the keeper its chance to act on the restore, which it must leave alone this time.
    deliverMessages();
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &button);
}

TEST_F(Controls, AClickOnEmptySpaceLeavesTheFocusWithTheOverlayWhenTheWindowHadLostItForTheClick)
{
    /** Holds the focus while open, and closes on Escape; a click on it, as on the space of an equaliser, takes none. */
    struct Overlay : FocusTakingOverlay<juce::Component>
    {
        // Without this a click would focus the overlay by itself, and the test would pass with no
        // help from the keeper.
        Overlay() { setMouseClickGrabsKeyboardFocus(false); }

        bool keyPressed(const juce::KeyPress& key) override
        {
            // Any key but Escape leaves the overlay open, and every key counts as handled.
            setVisible(key != juce::KeyPress::escapeKey);
            return true;
        }
    };

    // A host puts the editor into a window of its own, which comes to the front on each click, and so gives the
    // focus to its first control when it has none, as it has none for an instant at each click.
    juce::Component editor;
    const KeyboardFocusKeeper keeper(editor);
    editor.setSize(window.getWidth(), window.getHeight());
    place(editor, 0, 0);
    window.setBroughtToFrontOnMouseClick(true);
    OXKickButton firstControl(ControlTag::none, images.getImage("Button_M_png"));
    // Above the overlay, which starts at 100, and the first control in the editor, so it is the
    // one that would wrongly receive the focus.
    firstControl.setTopLeftPosition(40, 40);
    editor.addAndMakeVisible(firstControl);
    Overlay overlay;
    overlay.setBounds(0, 100, 600, 300);
    editor.addChildComponent(overlay);
    auto& peer = *window.getPeer();

    // The same more than once, and on an overlay opened again.
    for (int opening = 0; opening < 2; ++opening)
    {
        overlay.setVisible(true);
        for (int click = 0; click < 2; ++click)
        {
            // Loss, click, gain: the order in which a host delivers them. The messages are
            // delivered before the check because the focus may be put right only then.
            peer.handleFocusLoss();
            user.click(overlay);
            peer.handleFocusGain();
            deliverMessages();
            EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &overlay) << opening << click;
        }

        // The key reaches the overlay only if it holds the focus, so its closing confirms the
        // check above once more.
        user.pressKey(juce::KeyPress::escapeKey);
        EXPECT_FALSE(overlay.isVisible()) << opening;
    }
}

TEST_F(Controls, TheTooltipLineFollowsTheMouseUntilItIsHidden)
{
    OXTooltipComponent line;
    OXKickButton button(ControlTag::none, images.getImage("Button_M_png"));
    button.setTooltip("Help");
    line.setSize(500, 20);
    place(line, 0, 300);
    place(button);

    // The line is itself a place without a tip: the mouse resting on it must clear the text just
    // as the bare window does.
    for (auto* elsewhere : std::initializer_list<juce::Component*>{&window, &line})
    {
        user.hover(button);
        EXPECT_TRUE(pumpUntil([&] { return line.getShownTip() == "Help"; }));
        user.hover(*elsewhere);
        EXPECT_TRUE(pumpUntil([&] { return line.getShownTip().isEmpty(); }));
        // Only the text goes; the line itself stays visible.
        EXPECT_TRUE(line.isVisible());
    }

    OXTooltipComponent laterLine;
    place(laterLine);
    line.hideTip();
    user.hover(button);
    // Waiting for the second line to show the tip proves that enough time has passed for the first
    // to have shown it too, so its empty text below is no accident of timing.
    EXPECT_TRUE(pumpUntil([&] { return laterLine.getShownTip() == "Help"; }));
    EXPECT_EQ(line.getShownTip(), "");
}

TEST_F(Controls, TheEditorBaseHearsOfEachChangedParameterOnce)
{
    struct Editor : OXPluginEditorBase
    {
        using OXPluginEditorBase::OXPluginEditorBase;
        void controlChanged(OXControlBase*, ControlAction) override {}
        void parameterChanged(ParameterIndex index) override { heard << " public" << static_cast<int>(index); }
        void privateParameterChanged(ParameterIndex index) override { heard << " private" << static_cast<int>(index); }

        juce::String heard;
    };

    processor.set(ParameterIndex::OutputEQ, 0.0f);
    Editor editor(processor);
    processor.set(ParameterIndex::Balance, 0.5f);
    processor.set(ParameterIndex::Volume, 1.0f);
    // A second change before the timer has run: it must not lead to a second report.
    processor.set(ParameterIndex::Volume, 2.0f);
    processor.set(ParameterIndex::PluginState, 0.0f);

    editor.timerCallback();
    editor.timerCallback();
    // Changes are gathered until timerCallback, which tells the public ones first and then the
    // private ones, whatever the order in which they were set. The second callback finds nothing
    // new and adds nothing.
    EXPECT_EQ(editor.heard, " public0 public1 private8 private9");
}
} // namespace
} // namespace ostrel::test
