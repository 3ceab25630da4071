/*
 * Checks the spherical harmonics against the Legendre polynomials, and then the default decoder by
 * ear. A plane wave is encoded as one impulse per channel and decoded to two ear signals, whose
 * power is compared by band: averaged over the whole sphere for the diffuse field, and ear against
 * ear for a source at the left.
 */
#include "tools/factory/profile/Decoder.h"
#include "tools/factory/maths/SphericalHarmonics.h"

#include <gtest/gtest.h>

namespace ostrel::tools
{
namespace
{

/** Directions that cover the sphere evenly, along a spiral. */
std::vector<Vector3> coverSphere(int count)
{
    std::vector<Vector3> directions;
    // Each step turns by the golden angle and lowers the height by 2 / count, so that each point
    // stands for an equal area. With 300 points the sines of elevation run from 299/300 down to
    // -299/300, short of both poles.
    for (int i = 0; i < count; ++i)
        directions.push_back(toDirection(137.508 * i, std::asin(1.0 - (2.0 * i + 1.0) / count) / toRadians(1.0)));
    return directions;
}

Pair<Signal> hearFrom(Vector3 direction, const Decoder& decoder, int order)
{
    std::vector<Signal> field;
    for (const auto value : getSphericalHarmonics(direction))
        field.push_back({value});
    // The harmonics come at full length; the cut leaves the channels that the order has.
    field.resize(getChannelCount(order));
    return decoder.decode(field);
}

TEST(SphericalHarmonics, ObeyTheAdditionTheoremAndPointAlongYZX)
{
    const auto a = toDirection(37.0, 21.0), b = toDirection(-112.0, -48.0);
    const auto ofA = getSphericalHarmonics(a), ofB = getSphericalHarmonics(b);

    std::array<double, highOrder + 1> sums{};
    for (size_t channel = 0; channel < ofA.size(); ++channel)
        sums[getOrderOfChannel(channel)] += ofA[channel] * ofB[channel];
    for (unsigned order = 0; order < sums.size(); ++order)
        EXPECT_NEAR(sums[order], std::legendre(order, dot(a, b)), 1.0e-12) << order;

    EXPECT_LT(length(Vector3{ofA[3], ofA[1], ofA[2]} - a), 1.0e-12);
}

TEST(Decoder, IsFlatInADiffuseFieldAndShadowsTheFarEarAtBothOrders)
{
    for (const auto rate : contentRates)
        for (const auto order : {lowOrder, highOrder})
        {
            SCOPED_TRACE(testing::Message() << rate << " Hz, order " << order);
            const auto& decoder = Decoder::getDefault(rate);

            const auto directions = coverSphere(300);
            PowerSpectrum diffuseField(2048, rate);
            // Powers are averaged with a weight of 1/300 each, not the signals, whose phases would
            // cancel.
            for (const auto& direction : directions)
                diffuseField.add(hearFrom(direction, decoder, order)[1], 1.0 / static_cast<double>(directions.size()));
            for (auto hz = 31.25; hz <= 8000.0; hz *= 2.0)
                EXPECT_NEAR(diffuseField.getBandLevel(hz, 1.0), 0.0, 1.0) << hz << " Hz";

            const auto fromTheLeft = hearFrom({0.0, 1.0, 0.0}, decoder, order);
            PowerSpectrum left(2048, rate), right(2048, rate);
            left.add(fromTheLeft[0]);
            right.add(fromTheLeft[1]);
            EXPECT_NEAR(left.getBandLevel(63.0, 1.0), right.getBandLevel(63.0, 1.0), 1.5);
            EXPECT_GT(left.getBandLevel(4000.0, 1.0), right.getBandLevel(4000.0, 1.0) + 10.0);
        }
}

} // namespace
} // namespace ostrel::tools
