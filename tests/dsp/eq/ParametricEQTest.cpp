/*
 * Plays noise and sines through the parametric EQ and checks its sound, its computed curve and its
 * handling of edits. Each test sets bands, prepares the EQ for a sample rate and runs audio
 * through play, which lets pending edits in unless told to hold them back. Filter memory lives on
 * between plays until a reset, so the order of plays matters where outputs are compared exactly.
 */
#include "dsp/eq/ParametricEQ.h"
#include "constants/DefaultEQ.h"
#include "tests/dsp/StageSignals.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace ostrel::test
{
namespace
{
using enum EQFilterType;

Audio play(ParametricEQ& eq, const Audio& input, ParametricEQ::Edits edits = ParametricEQ::Edits::take)
{
    return playInBlocks(input, randomLengths, [&](Block block) { eq.process(block, edits); });
}
} // namespace

TEST(ParametricEQ, EveryTypeSoundsAsItsAnaloguePrototypeAndAsItsCurve)
{
    using Complex = std::complex<double>;
    constexpr auto q = 1.5, gainDb = 9.0, corner = 1000.0;
    // a is the square root of the linear gain. The peak prototype at its corner, s = i, comes to a
    // * a, here about 2.82 or 9 dB.
    const auto a = std::pow(10.0, gainDb / 40.0), shelfDamping = std::sqrt(a) / q;
    const auto poles = [=](Complex s) { return s * s + s / q + 1.0; };

    // Responses over s with the corner at 1. Only levels are compared, so the all-pass types can
    // stand as a plain 1 although they turn the phase.
    const std::pair<EQFilterType, std::function<Complex(Complex)>> prototypes[] = {
        {passThrough, [](Complex) { return 1.0; }},
        {highPass, [=](Complex s) { return s * s / poles(s); }},
        {firstOrderHighPass, [](Complex s) { return s / (s + 1.0); }},
        {lowShelf,
         [=](Complex s) { return a * (s * s + shelfDamping * s + a) / (a * s * s + shelfDamping * s + 1.0); }},
        {bandPass, [=](Complex s) { return s / q / poles(s); }},
        {allPass, [](Complex) { return 1.0; }},
        {firstOrderAllPass, [](Complex) { return 1.0; }},
        {notch, [=](Complex s) { return (s * s + 1.0) / poles(s); }},
        {peak, [=](Complex s) { return (s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0); }},
        {highShelf,
         [=](Complex s) { return a * (a * s * s + shelfDamping * s + 1.0) / (s * s + shelfDamping * s + a); }},
        {firstOrderLowPass, [](Complex s) { return 1.0 / (s + 1.0); }},
        {lowPass, [=](Complex s) { return 1.0 / poles(s); }},
        {reserved, [](Complex) { return 1.0; }}};

    // One frequency well below the corner, one close to it and one well above. They are even, as
    // measureLevelDb requires.
    for (const auto& [rate, frequency] : {std::pair{44100, 100.0}, {48000, 1200.0}, {96000, 9000.0}})
    {
        const auto sine = makeSine(frequency, rate);
        // The bilinear transform bends the frequency axis, so the prototype is read at the ratio
        // of the tangents. 9000 Hz at a rate of 96000 lands at about 9.27 times the corner instead
        // of 9.
        const auto warped = std::tan(std::numbers::pi * frequency / rate) / std::tan(std::numbers::pi * corner / rate);

        for (const auto& [type, prototype] : prototypes)
        {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " at " << frequency << " Hz");
            ParametricEQ eq;
            // Set before prepare, so this also shows that the band survives it and that its
            // coefficients follow the rate.
            eq.setBand(3, {corner, gainDb, q, type, true});
            eq.prepare(rate);

            const auto expectedDb = 20.0 * std::log10(std::abs(prototype({0.0, warped})));
            // The first check measures the audio, the second the curve computed from the same
            // bands. Both must meet the prototype, so they cannot merely agree on a shared error.
            EXPECT_NEAR(measureLevelDb(play(eq, sine), frequency), expectedDb, 0.001);
            EXPECT_NEAR(computeLevelDb(computeBandCoefficients(eq.getBands(), rate), frequency, rate), expectedDb,
                        0.001);
        }
    }
}

TEST(ParametricEQ, FlatOffAndUnpreparedBandsChangeNoBit)
{
    const auto noise = makeNoise(2, 20000);
    ParametricEQ eq;
    eq.setBand(0, {100.0f, 12.0f, 1.0f, lowShelf, true});
    // Without a sample rate the EQ passes the audio through, even with an active shelf.
    EXPECT_TRUE(isIdentical(play(eq, noise), noise));

    eq.prepare(48000.0);
    EXPECT_FALSE(isIdentical(play(eq, noise), noise));

    // Back to flat bands. The edits after this one must stay without effect: a band that is off,
    // two indices just outside 0 to 6, and a text with one group instead of seven.
    ASSERT_TRUE(eq.setFromJSON(DefaultEQText));
    eq.setBand(2, {500.0f, 0.0f, 1.0f, highPass, false});
    eq.setBand(-1, {500.0f, 6.0f});
    eq.setBand(7, {500.0f, 6.0f});
    EXPECT_FALSE(eq.setFromJSON("[[500,6,1,8,1]]"));
    EXPECT_FALSE(isIdentical(play(eq, noise), noise)) << "the shelf rings out in place of a step";
    // By now the shelf has rung out, and flat bands must leave the samples untouched rather than
    // nearly so.
    EXPECT_TRUE(isIdentical(play(eq, noise), noise));
}

TEST(ParametricEQ, WildSettingsAreKeptButGiveAStableFilter)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    // Corners at half the sample rate, above it and below zero, a Q of zero and a negative one,
    // extreme gains, and infinities.
    const EQBandParams wildBands[] = {{22050.0f, 6.0f, 1.0f}, {90000.0f, 6.0f, 1.0f},    {-5.0f, 6.0f, 1.0f},
                                      {1000.0f, 6.0f, 0.0f},  {1000.0f, 6.0f, -2.0f},    {1000.0f, -500.0f, 1.0f},
                                      {1000.0f, 1e9f, 1.0f},  {infinity, 6.0f, infinity}};
    const auto noise = makeNoise(1, 8000);

    for (auto band : wildBands)
    {
        for (int code = 0; code <= static_cast<int>(reserved); ++code)
        {
            band.type = static_cast<EQFilterType>(code);
            ParametricEQ eq;
            eq.prepare(44100.0);
            eq.setBand(0, band);
            // getBands returns the settings as given, so any limiting has to happen on the way to
            // the coefficients.
            EXPECT_EQ(eq.getBands()[0], band);
            // A NaN fails this comparison too, so it catches both a filter that blows up and one
            // that computes nonsense.
            EXPECT_LT(play(eq, noise).getRMSLevel(0, 0, 8000), 1000.0f) << bandsToJSON(eq.getBands());
        }
    }
}

TEST(ParametricEQ, EditsCanBeHeldBackAndAResetForgetsTheSignal)
{
    const auto noise = makeNoise(2, 3000);
    ParametricEQ eq;
    eq.prepare(48000.0);
    eq.setBand(1, {60.0f, 12.0f, 4.0f});
    // The edit is pending but held back, so the EQ still sounds flat. The next play takes it.
    EXPECT_TRUE(isIdentical(play(eq, noise, ParametricEQ::Edits::holdBack), noise));

    const auto first = play(eq, noise);
    // The second play starts with the memory left by the first, so the same input gives another
    // output. A reset clears that memory but keeps the band, and the first output returns.
    EXPECT_FALSE(isIdentical(play(eq, noise), first));
    eq.reset();
    EXPECT_TRUE(isIdentical(play(eq, noise), first));
}

TEST(ParametricEQ, EditsFromAnotherThreadArriveWithoutAnAllocation)
{
    ParametricEQ eq;
    eq.prepare(48000.0);
    std::atomic<bool> isEditing{true};

    // Declared after the EQ and the flag, so it is joined before either of them is destroyed.
    const std::jthread editor(
        [&]
        {
            for (int step = 1; step <= 2000; ++step)
                eq.setBand(4, {1000.0f, static_cast<float>(step) * 0.003f, 1.0f});

            isEditing = false;
        });

    Audio audio(2, 64);
    // Starts counting after the buffer has been allocated, so that this allocation is left out.
    const AllocationCounter allocations;

    // Processing happens in place, so the block is filled anew each time round instead of feeding
    // the EQ its own output.
    while (isEditing)
        eq.process(Block(audio).fill(0.1f));

    EXPECT_EQ(allocations.getCount(), 0);
    // The flag drops after the last edit, so this play must take it: 2000 * 0.003 is 6 dB at the
    // peak's centre.
    EXPECT_NEAR(measureLevelDb(play(eq, makeSine(1000.0, 48000)), 1000.0), 6.0, 0.001);
}
} // namespace ostrel::test
