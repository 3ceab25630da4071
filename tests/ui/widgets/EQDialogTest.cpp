/*
 * Drives the equaliser dialog as a user would, with drags, the wheel, keys, typing and clicks, and
 * checks the bands it then holds, what it draws and what it reports. The EQDialog fixture places a
 * new dialog for each of its tests and collects two kinds of report: clicks on controls arrive in
 * reports, changed bands in reportedBands. Many steps start from the state that the steps before
 * them left, so their order matters. The drawn curve is compared with an impulse sent through
 * ParametricEQ itself. The last test covers the switch button that draws a small curve of its own.
 */
#include "constants/DefaultEQ.h"
#include "dsp/eq/ParametricEQ.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/eq/ControlPoint.h"
#include "ui/widgets/eq/EQ5BandsEditDialog.h"
#include "ui/widgets/eq/EQButton.h"

#include <complex>

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;

// One row for each band, from index 0 to 6. The second number is the gain and the last says
// whether the band is on, so band 3 has 7.5 dB and band 2 is the one switched off. Tests below
// rely on both.
constexpr auto shapedEQ = "[[90,4,0.8,3,1],[250,-6,2,8,1],[500,3,1,8,0],[1200,7.5,3,8,1],"
                          "[3000,-9,6,8,1],[5500,2,1,8,1],[11000,-4,0.7,9,1]]";

/** The largest distance in dB between a curve and what the real equaliser does to an impulse. */
double getDistanceFromMeasurement(const FrequencyResponseGraph::Curve& curve, const EQBands& bands)
{
    // A single 1.0 followed by zeros brings out the impulse response, whose spectrum is the gain
    // at each frequency. 32768 samples at 48000 Hz leave about 0.68 seconds for it to die away; a
    // much shorter buffer would cut off the ringing of narrow low bands and falsify the level.
    constexpr double sampleRate = 48000.0;
    juce::AudioBuffer<float> response(1, 32768);
    response.clear();
    response.setSample(0, 0, 1.0f);

    ParametricEQ equaliser;
    equaliser.setBands(bands);
    equaliser.prepare(sampleRate);
    equaliser.process(response);

    // A curve without points would leave the distance at 0 and look like a perfect match, so the
    // count is checked as well.
    EXPECT_EQ(curve.points.size(), 256u);
    double distance = 0.0;
    for (const auto& [log10Frequency, level] : curve.points)
    {
        const auto turn =
            std::polar(1.0, juce::MathConstants<double>::twoPi * std::pow(10.0, log10Frequency) / sampleRate);
        // Horner's scheme sums the spectrum at one frequency without a table of powers: samples a,
        // b, c give a*turn^2 + b*turn + c. This differs from the usual Fourier sum only by a
        // factor of magnitude 1, which std::abs removes before the level is turned into decibels.
        std::complex<double> sum;
        for (const double sample : std::span(response.getReadPointer(0), response.getNumSamples()))
            sum = sum * turn + sample;

        distance = std::max(distance, std::abs(20.0 * std::log10(std::abs(sum)) - level));
    }

    return distance;
}

class EQDialog : public WidgetTest
{
protected:
    EQDialog()
    {
        dialog.setSize(1096, 360);
        dialog.initContent(reports, images);
        dialog.setEQ(DefaultEQText, "Output EQ", 0);
        curve.onBandChanged = [this](int index) { reportedBands.insert(index); };
        place(dialog, 0, 32);
    }

    ControlPoint& point(const juce::String& name) { return get<ControlPoint>(window, name); }
    // Index 0 is the handle LSF, Bn has index n, and HSF has index 6.
    const EQBandParams& band(int index) const { return dialog.getBands()[index]; }

    EQ5BandsEditDialog dialog{{}, ControlTag::outputEQClose, ControlTag::outputEQReset, ControlTag::outputEQFirstBand};
    // Refers into dialog, so it has to be declared after it.
    EQ5BandsResponseCurve& curve = dialog.getCurve();
    // A set, so the many changes that one drag may report count once for each band, and the
    // indices come out in ascending order.
    std::set<int> reportedBands;
};

TEST_F(EQDialog, ADragChangesTheBandAndTheCurveIsWhatIsHeard)
{
    // The graph has 318 pixels to the decade and 5 to the decibel.
    user.drag(point("B3"), {-318, -30});
    // B3 starts at 1000 Hz and 0 dB. 318 pixels to the left are one decade down, to 100 Hz, and 30
    // pixels up are 30 / 5 = 6 dB.
    EXPECT_NEAR(band(3).frequency, 100.0f, 0.5f);
    EXPECT_NEAR(band(3).gain, 6.0f, 0.01f);
    user.drag(point("HSF"), {-100, 60});
    EXPECT_THAT(reportedBands, ElementsAre(3, 6));

    render(dialog);
    EXPECT_NEAR(curve.getCurve().points.front().first, std::log10(20.0), 1e-9);
    EXPECT_NEAR(curve.getCurve().points.back().first, std::log10(20000.0), 1e-9);
    EXPECT_LT(getDistanceFromMeasurement(curve.getCurve(), dialog.getBands()), 0.1);

    // Besides the usual designs, a stored text may hold any other.
    for (const auto* text : {shapedEQ, "[[30,20,2,3,1],[25,-20,10,8,1],[40,0,1,1,1],[900,0,1,5,1],"
                                       "[2000,9,1,12,1],[9000,0,1,10,1],[20000,20,2,9,1]]"})
    {
        dialog.setEQ(text, "", 1);
        render(dialog);
        EXPECT_LT(getDistanceFromMeasurement(curve.getCurve(), dialog.getBands()), 0.1) << text;
    }
}

TEST_F(EQDialog, ADragStopsAtTheEdgesAndTheTipStaysInside)
{
    // Both drags aim beyond the limits. 480 pixels to the right would be 1.5 decades, over 30 kHz,
    // and 300 down would be -60 dB; 560 to the left would end near 17 Hz, and 150 up at 30 dB. The
    // band has to stop at 20 or 20000 Hz and at 20 dB either way.
    for (const auto& [distance, frequency, gain] :
         {std::tuple(juce::Point(480, 300), 20000.0f, -20.0f), std::tuple(juce::Point(-560, -150), 20.0f, 20.0f)})
    {
        dialog.setEQ(DefaultEQText, "", 0);
        user.drag(point("B3"), distance);
        EXPECT_FLOAT_EQ(band(3).frequency, frequency);
        EXPECT_FLOAT_EQ(band(3).gain, gain);
        EXPECT_TRUE(curve.getLocalBounds().contains(point("B3").getInfoTip().getBounds()));
        EXPECT_TRUE(curve.getLocalBounds().contains(get<juce::Label>(curve, "B3").getBounds()));
    }

    // The last pass left the band in the top left corner, where the label has to go below the
    // centre of the handle to stay inside the graph.
    EXPECT_GT(get<juce::Label>(curve, "B3").getY(), point("B3").getBounds().getCentreY());
}

TEST_F(EQDialog, CtrlSwitchesADragToTheQAndBackWithoutAJump)
{
    user.hover(point("B3"));
    user.press();
    user.moveBy({0, -20});
    user.hold(juce::ModifierKeys::ctrlModifier);
    // The first move after Ctrl changes only switches the mode. Were it applied to the gain, its
    // one pixel would add 0.2 dB and the gain below would be 4.2 instead of 20 / 5 = 4 dB.
    user.moveBy({0, -1});
    user.moveBy({30, -50});
    EXPECT_NEAR(band(3).Q, 1.5f, 0.001f);
    EXPECT_NEAR(band(3).gain, 4.0f, 0.01f);

    user.hold({});
    user.moveBy({0, -1});
    // Only these 5 pixels count towards the gain, from 4 to 5 dB. The 30 pixels sideways under
    // Ctrl must not have moved the frequency either: they would have made it about 1240 Hz.
    user.moveBy({0, -5});
    user.release();
    EXPECT_NEAR(band(3).gain, 5.0f, 0.01f);
    EXPECT_NEAR(band(3).frequency, 1000.0f, 4.0f);
}

TEST_F(EQDialog, TheWheelTheKeysAndADoubleClickEditTheBand)
{
    // A wheel delta is added to the Q, so 0.25 makes 1.25 out of 1. The large deltas show the
    // limits: 10 for a B band, 2 for a shelf and 0.1 at the bottom. B1 keeps the Q of 10, which
    // the checks further down expect.
    for (const auto& [name, index, delta, q] : {std::tuple("B1", 1, 0.25f, 1.25f),
                                                {"B1", 1, 50.0f, 10.0f},
                                                {"LSF", 0, 50.0f, 2.0f},
                                                {"HSF", 6, -50.0f, 0.1f}})
    {
        user.scroll(point(name), delta);
        EXPECT_FLOAT_EQ(band(index).Q, q);
    }

    point("B1").grabKeyboardFocus();
    user.pressKey(juce::KeyPress::upKey);
    // Twelve presses of a semitone each make an octave, from 250 down to 125 Hz.
    for (int semitone = 0; semitone < 12; ++semitone)
        user.pressKey(juce::KeyPress::leftKey);
    EXPECT_EQ(band(1).gain, 0.5f);
    EXPECT_NEAR(band(1).frequency, 125.0f, 0.01f);

    // Return on a focused handle starts typing, here into the frequency, and the second Return
    // takes the value over.
    user.pressKey(juce::KeyPress::returnKey);
    saveScreenshots(dialog, "eq-dialog-typing");
    user.type("300");
    user.pressKey(juce::KeyPress::returnKey);

    // With Shift held a double click leaves the band as it is. Without it, gain and Q go back to 0
    // dB and 1, while the frequency of 300 Hz stays.
    user.hold(juce::ModifierKeys::shiftModifier);
    user.doubleClick(point("B1"));
    EXPECT_EQ(band(1), (EQBandParams{300.0f, 0.5f, 10.0f}));

    user.hold({});
    user.doubleClick(point("B1"));
    EXPECT_EQ(band(1), (EQBandParams{300.0f, 0.0f, 1.0f}));
}

TEST_F(EQDialog, TypedValuesAreLimitedAndNonsenseDoesNoHarm)
{
    // The rows run in order on one dialog, so text that is ignored shows the value of the row
    // before. An empty gain means 0 dB, but an empty frequency changes nothing; a frequency of 0
    // is ignored, whereas -5 is raised to 20 Hz. A gain of -0.01 must not show as "-0.0 dB".
    const std::array<const char*, 3> cases[]{{"B3 frequency", "250 Hz", "250 Hz"},
                                             {"B3 frequency", "", "250 Hz"},
                                             {"B3 frequency", "nan", "250 Hz"},
                                             {"B3 frequency", "0", "250 Hz"},
                                             {"B3 frequency", "1e99", "20000 Hz"},
                                             {"B3 frequency", "-5", "20 Hz"},
                                             {"B3 gain", "-3.26", "-3.3 dB"},
                                             {"B3 gain", "", "0.0 dB"},
                                             {"B3 gain", "-inf", "-20.0 dB"},
                                             {"B3 gain", "loud", "0.0 dB"},
                                             {"B3 gain", "-0.01", "0.0 dB"},
                                             {"B3 Q", "50", "10.00 Q"},
                                             {"B3 Q", "Ω", "10.00 Q"},
                                             {"B3 Q", "0.001", "0.10 Q"},
                                             {"LSF Q", "50", "2.00 Q"}};

    for (const auto& [fieldName, typed, shown] : cases)
    {
        reportedBands.clear();
        user.hover(window);
        // The first word of the field's name is the name of its handle, so "B3 gain" hovers over
        // B3 before its field is looked up.
        user.hover(point(juce::String(fieldName).upToFirstOccurrenceOf(" ", false, false)), {13, 11});
        auto& field = get<juce::TextEditor>(window, fieldName);
        user.typeInto(field, juce::String::fromUTF8(typed));
        user.pressKey(juce::KeyPress::returnKey);

        EXPECT_EQ(field.getText(), shown) << fieldName << " " << typed;
        // Even text that changes nothing reports the band, and no other band is reported.
        EXPECT_EQ(reportedBands.size(), 1u);
    }

    // A click beside the fields drops what was typed, as Escape in a field does, and either gives the keyboard back to
    // the band's handle, within the dialog, which the next Escape closes.
    for (const auto leaveByClick : {true, false})
    {
        reports.clicks.clear();
        user.hover(point("LSF"), {13, 11});
        user.typeInto(get<juce::TextEditor>(window, "LSF gain"), "12");
        if (leaveByClick)
            user.click(curve, {900, 20});
        else
            user.pressKey(juce::KeyPress::escapeKey);
        EXPECT_EQ(band(0).gain, 0.0f);
        EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &point("LSF"));
        user.pressKey(juce::KeyPress::escapeKey);
        EXPECT_THAT(reports.clicks, ElementsAre(static_cast<int>(ControlTag::outputEQClose)));
    }
}

TEST_F(EQDialog, AClickBesideTheControlsGivesTheKeyboardToTheDialogUnlessAHandleHasIt)
{
    OXKickButton outside(ControlTag::none, images.getImage("Button_M_png"));
    place(outside, 40, 500);
    // These bounds are relative to the parent of the switches and serve as a spot in the dialog,
    // which holds while the switches are its direct children.
    const auto left = get<juce::Button>(window, "Low-shelf").getBounds();
    const auto right = get<juce::Button>(window, "Band 1").getBounds();
    const juce::Point betweenSwitches((left.getRight() + right.getX()) / 2, left.getCentreY());

    for (const auto& [clicked, spot] :
         {std::pair<juce::Component*, juce::Point<int>>{&curve, {900, 20}}, {&dialog, betweenSwitches}})
    {
        user.click(outside);
        // Without this check the next expectation could pass merely because the focus had never
        // left the dialog.
        ASSERT_FALSE(dialog.hasKeyboardFocus(true));
        user.click(*clicked, spot);
        EXPECT_TRUE(dialog.hasKeyboardFocus(true)) << spot.toString();

        // The band that the arrow keys move stays theirs.
        point("B2").grabKeyboardFocus();
        user.click(*clicked, spot);
        EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), &point("B2")) << spot.toString();
    }

    user.pressKey(juce::KeyPress::escapeKey);
    EXPECT_THAT(reports.clicks, ElementsAre(static_cast<int>(ControlTag::outputEQClose)));
}

TEST_F(EQDialog, OneTipShowsAtATimeAndGoesWhenTheMouseHasLeft)
{
    user.hover(point("B1"));
    user.hover(point("B4"));
    EXPECT_FALSE(point("B1").getInfoTip().isVisible());
    EXPECT_TRUE(point("B4").getInfoTip().isVisible());

    user.hover(window, {5, 600});
    // The tip outlasts the mouse's leaving for a while, so it is still there at once and its end
    // has to be waited for.
    EXPECT_TRUE(point("B4").getInfoTip().isVisible());
    EXPECT_TRUE(pumpUntil([this] { return !point("B4").getInfoTip().isVisible(); }));
}

TEST_F(EQDialog, ButtonsReportTheirTagsAndShowingAnEQReportsNothing)
{
    dialog.setEQ(shapedEQ, "Studio A &amp; B", 42);
    // A text with a single band of three numbers is refused as a whole: the bands of shapedEQ
    // stay, hence the 7.5 dB below. The indices 7 and -1 lie outside 0 to 6 and are ignored too.
    dialog.setEQ("[[1,2,3]]", "Studio A &amp; B", 42);
    curve.setBandEnabled(7, false);
    curve.setBandEnabled(-1, false);
    EXPECT_EQ(band(3).gain, 7.5f);
    EXPECT_EQ(dialog.getWhichEq(), 42);
    EXPECT_FALSE(get<juce::Button>(window, "Band 2").getToggleState());
    EXPECT_NE(findVisible<juce::Label>(window, "Studio A & B"), nullptr);
    EXPECT_TRUE(reports.all.empty() && reportedBands.empty());

    // Stands for a tooltip line outside the dialog. Over a handle the dialog shows the curve's tip
    // itself, and the outer line has to go empty so that no tip appears twice.
    OXTooltipComponent outerLine;
    window.setTooltip("Outside");
    place(outerLine);
    user.hover(window, {5, 600});
    EXPECT_TRUE(pumpUntil([&] { return outerLine.getShownTip() == "Outside"; }));
    user.hover(point("B3"));
    EXPECT_TRUE(
        pumpUntil([&] { return findVisible(dialog, curve.getTooltip()) && outerLine.getShownTip().isEmpty(); }));
    inspect("eq-dialog");

    dialog.setBandsEnabled(false);
    dialog.applyEQ(dialog.getBands(), veryLongName, 43);
    for (const auto* name : {"Low-shelf", "Band 2", "High-shelf", "Reset", "Close"})
        user.click(name);
    user.pressKey(juce::KeyPress::escapeKey);
    // A band's switch reports the tag of the first band plus its index: 64, 64 + 2 and 64 + 6.
    // Reset is 63 and Close 62, which Escape reports a second time. The switches work although the
    // bands are disabled, and turn band 0 off and band 2 on.
    EXPECT_THAT(reports.clicks, ElementsAre(64, 66, 70, 63, 62, 62));
    EXPECT_TRUE(!band(0).on && band(2).on);

    user.drag(point("B1"), {0, 10});
    // The clicks on the switches above left no entry here, and a greyed band can still be dragged.
    EXPECT_THAT(reportedBands, ElementsAre(1));
    inspect("eq-dialog-greyed");
}

TEST_F(EQDialog, KeepsBandsOutsideTheGraphWithinReach)
{
    // Frequencies of 0 and below have no finite logarithm and so no place on the graph, and 1e30
    // lies far beyond its edge. The handles must still touch the graph, or the user could not drag
    // such a band back.
    dialog.setEQ(
        "[[0,99,0,3,1],[-5,-1e30,-1,8,1],[1e30,1e30,1e30,8,1],[1,1,1,8,1],[1,1,1,8,1],[1,1,1,8,1],[1,1,1,9,1]]", "", 0);
    render(dialog);

    for (const auto* name : {"LSF", "B1", "B2"})
        EXPECT_TRUE(curve.getLocalBounds().intersects(point(name).getBounds())) << name;
}

using EQSwitch = WidgetTest;

TEST_F(EQSwitch, DrawsItsCurveInTheColourOfItsState)
{
    EQButton button(ControlTag::roomEQSwitch);
    button.setSize(122, 29);
    place(button);
    // Close to the middle of the 122 by 29 button, a spot on the line of its curve.
    const auto middleColour = [&] { return render(button).getPixelAt(60, 14); };

    EXPECT_EQ(middleColour(), juce::Colour(0xff5c5c5c));
    user.click(button);
    EXPECT_EQ(middleColour(), juce::Colour(0xff96be0d));
    button.setEnabled(false);
    // Disabling halves the opacity, 0x80 of 0xff.
    EXPECT_EQ(middleColour().getAlpha(), 0x80);
    button.setEnabled(true);

    EQBands bands;
    bandsFromJSON(shapedEQ, bands);
    EXPECT_TRUE(EQ5BandsResponseCurve::computeResponse(&button.curve.points, bands));
    button.setImage({40, 40}, images.getImage("roomEQ_btn_png"), 2);
    button.setTitle("Room EQ");
    inspect("eq-button");
}
} // namespace
} // namespace ostrel::test
