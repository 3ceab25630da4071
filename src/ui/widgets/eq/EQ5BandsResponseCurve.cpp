/*
 * Draws the summed response of seven bands and keeps one handle for each of them. Each handle is
 * built on its own element of `bands`, so a user's edit reaches `bandChanged` as a bare index,
 * which marks the curve as stale and then tells the owner. Changes from outside come through
 * `setEQ` and `setBandEnabled`, which mark the curve too but call no callback. The response itself
 * is computed at the next paint, through `computeCurve`.
 */
#include "ui/widgets/eq/EQ5BandsResponseCurve.h"

#include "dsp/eq/EQDesign.h"
#include "ui/widgets/eq/ControlPoint.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Palette.h"

namespace ostrel
{
namespace
{
constexpr int numCurvePoints = 256;
constexpr std::array<const char*, numEQBands> bandNames{"LSF", "B1", "B2", "B3", "B4", "B5", "HSF"};
} // namespace

EQ5BandsResponseCurve::EQ5BandsResponseCurve(const EQBands& initialBands, const Style& graphStyle)
    : FrequencyResponseGraph(graphStyle), bands(initialBands)
{
    setMouseClickGrabsKeyboardFocus(false);
    getHelpTextForControl(*this, HelpText::editBands);

    for (int band = 0; band < numEQBands; ++band)
    {
        // The first and last bands are shelves and take the shelf limit for Q; bands 1 to 5 are
        // peaks.
        const auto isShelf = band == 0 || band == numEQBands - 1;
        auto* point = controlPoints.add(std::make_unique<ControlPoint>(
            *this, bands[band], bandNames[band], isShelf ? BandLimits::maxShelfQ : BandLimits::maxPeakQ));

        getHelpTextForControl(*point, HelpText::editBands);
        // JUCE reads an order of 0 as "none set", so the handles count from 1 to 7.
        point->setExplicitFocusOrder(band + 1);
        point->onValueChanged = [this, band] { bandChanged(band); };
        point->onHover = [this, point]
        {
            for (auto* other : controlPoints)
                if (other != point)
                    other->getInfoTip().hide();
        };
    }

    setEnabledLook(true);
}

// Defined here, where `ControlPoint` is a complete type, since the array deletes its handles.
EQ5BandsResponseCurve::~EQ5BandsResponseCurve() = default;

void EQ5BandsResponseCurve::setEQ(const EQBands& newBands)
{
    bands = newBands;
    // The size is the same, but the handles must move to the places of the new values.
    resized();
    markForRecomputation();
}

void EQ5BandsResponseCurve::setBandEnabled(int band, bool isOn)
{
    if (!juce::isPositiveAndBelow(band, numEQBands))
        return;

    bands[band].on = isOn;
    markForRecomputation();
}

void EQ5BandsResponseCurve::setEnabledLook(bool looksEnabled)
{
    const auto line = looksEnabled ? Palette::accent : Palette::divider;
    setColours({.background = Palette::panel,
                .border = Palette::secondaryText,
                .line = line,
                .fill = line.withAlpha(juce::uint8{0xb2}),
                .majorGrid = juce::Colour(0xff646464),
                .minorGrid = juce::Colour(0xff474747)});

    for (auto* point : controlPoints)
        point->setEnabledLook(looksEnabled);
}

bool EQ5BandsResponseCurve::computeResponse(Curve::Points* points, const EQBands& eq, double sampleRate)
{
    const Axes axes;
    const auto coefficients = computeBandCoefficients(eq, sampleRate);

    Curve::Points response;
    response.reserve(numCurvePoints);
    for (int i = 0; i < numCurvePoints; ++i)
    {
        // Even steps in log10, 3 decades over 255 intervals, make each frequency about 2.7 %
        // higher than the one before. The divisor is a double and one less than the count, so the
        // last point falls exactly on the upper limit.
        const auto x = std::lerp(axes.log10MinFrequency, axes.log10MaxFrequency, i / (numCurvePoints - 1.0));
        response.emplace_back(x, computeLevelDb(coefficients, std::pow(10.0, x), sampleRate));
    }

    // This has to come before the move below: an emptied vector would pass the check whatever the
    // levels were.
    const auto isFinite = std::ranges::all_of(response, [](const auto& point) { return std::isfinite(point.second); });
    if (points != nullptr)
        *points = std::move(response);

    return isFinite;
}

void EQ5BandsResponseCurve::computeCurve(Curve::Points& points) const
{
    // The result can be ignored here, as `Curve::draw` skips levels that are not finite.
    computeResponse(&points, bands);
}

void EQ5BandsResponseCurve::resized()
{
    for (auto* point : controlPoints)
        point->updatePosition();
}

void EQ5BandsResponseCurve::mouseDown(const juce::MouseEvent&)
{
    for (auto* point : controlPoints)
        point->getInfoTip().releaseFields();

    if (onClickBesideHandles)
        onClickBesideHandles();
}

void EQ5BandsResponseCurve::bandChanged(int band)
{
    // The changed band's own box keeps the keyboard, so that typing in it can go on.
    for (auto* point : controlPoints)
        if (point != controlPoints[band])
            point->getInfoTip().releaseFields();

    markForRecomputation();

    if (onBandChanged)
        onBandChanged(band);
}

} // namespace ostrel
