#include "constants/DefaultEQ.h"
#include "tests/support/Sandbox.h"
#include "tests/ui/driver/Screen.h"
#include "ui/widgets/eq/EQ5BandsEditDialog.h"
#include "ui/widgets/look/VeridomeLookAndFeel.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

#include <benchmark/benchmark.h>

namespace ostrel
{
namespace
{
/** The dialog over a picture, with one band's tip showing, painted whole at a display scale. */
class EQScene : private OXControlsListener
{
public:
    explicit EQScene(int displayScale)
        : scale(static_cast<float>(displayScale)),
          frame(juce::Image::RGB, 1096 * displayScale, 360 * displayScale, true)
    {
        images.registerEmbeddedSvgs();
        room.setLookAndFeel(&lookAndFeel);
        room.setBackgroundImage(images.getImage("VERIDOME_Startscreen_jpg"));
        room.addAndMakeVisible(dialog);

        dialog.setBounds(room.getLocalBounds());
        dialog.initContent(*this, images);
        dialog.setEQ(DefaultEQText, "Output EQ", 0);
        dialog.getCurve().getChildComponent(0)->keyPressed(juce::KeyPress(juce::KeyPress::upKey));
        paint();
    }

    void paint()
    {
        juce::Graphics g(frame);
        g.addTransform(juce::AffineTransform::scale(scale));
        room.paintEntireComponent(g, false);
    }

    EQ5BandsEditDialog& getDialog() { return dialog; }

private:
    void controlChanged(OXControlBase*, ControlAction) override {}

    test::Sandbox sandbox;
    test::Screen screen;
    float scale;
    juce::Image frame;
    VeridomeLookAndFeel lookAndFeel;
    MRImagesContainer images;
    OXComponentWithBackgroundImg room;
    EQ5BandsEditDialog dialog{{}, ControlTag::outputEQClose, ControlTag::outputEQReset, ControlTag::outputEQFirstBand};
};

/** Target: under 8 ms. A real drag repaints only the graph; this repaints the whole dialog. */
void repaintEQDialogDuringDrag(benchmark::State& state)
{
    EQScene scene(static_cast<int>(state.range(0)));
    auto bands = scene.getDialog().getBands();
    for (int band = 0; band < numEQBands; ++band)
        bands[band].gain = band % 2 == 0 ? 12.0f : -12.0f;

    for (auto _ : state)
    {
        bands[0].gain = bands[0].gain < 20.0f ? bands[0].gain + 0.2f : -20.0f;
        scene.getDialog().getCurve().setEQ(bands);
        scene.paint();
    }
}
BENCHMARK(repaintEQDialogDuringDrag)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/** The first paint after the dialog is shown, which blurs what lies behind it. */
void openEQDialog(benchmark::State& state)
{
    EQScene scene(static_cast<int>(state.range(0)));

    for (auto _ : state)
    {
        scene.getDialog().setVisible(false);
        scene.getDialog().setVisible(true);
        scene.paint();
    }
}
BENCHMARK(openEQDialog)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/** What each editor pays for its pictures before it draws any. */
void registerEmbeddedPictures(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MRImagesContainer().registerEmbeddedSvgs());
}
BENCHMARK(registerEmbeddedPictures)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace ostrel
