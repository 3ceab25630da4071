/*
 * Sends a click through each playback system of the factory's spaces and measures the response as
 * one would a real room: when it arrives, which ear leads and by how much, how even its octaves
 * are, and how it dies away. The catalogue supplies the list of systems, and a library loaded with
 * the factory content supplies the rooms and the decay time they claim. The measured values are
 * held to that claim, to each other across ambiences, and to the real-time engine.
 */
#include "content/VeridomeDCLoader.h"
#include "tests/support/Sandbox.h"
#include "tools/factory/FactoryCatalogue.h"
#include "tools/factory/plots/ClickResponse.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

using tools::ClickConditions;
using tools::ClickResponse;

auto isBetween(double low, double high)
{
    return testing::AllOf(testing::Ge(low), testing::Le(high));
}

// Read from the catalogue and not from a library, because the list is needed to register the
// tests, before any fixture has loaded the content.
std::vector<RoomSelection> listPlaybackSystems()
{
    std::vector<RoomSelection> selections;
    for (const auto& space : tools::getFactoryCatalogue().spaces)
        for (const auto& system : space.systems)
            selections.push_back({space.heading.id, 0, system.id});
    return selections;
}

class FactoryRoom : public testing::TestWithParam<RoomSelection>
{
protected:
    FactoryRoom()
    {
        useFactoryContent();
        library->loadAllContent();
    }

    ClickResponse click(const ClickConditions& conditions) const { return {library, GetParam(), conditions}; }

    const std::shared_ptr<VeridomeDCLoader> library = std::make_shared<VeridomeDCLoader>();
};

TEST_P(FactoryRoom, SoundsLikeALoudspeakerInARoom)
{
    const double t60 = library->getRoomParameters(GetParam()).value().T60;

    for (const auto& conditions : {ClickConditions{48000, 3, 0}, {48000, 5, 1}, {44100, 3, 1}, {44100, 5, 0}})
    {
        SCOPED_TRACE(testing::Message() << conditions.sampleRate << " Hz, order " << conditions.order);
        const auto response = click(conditions);

        EXPECT_LT(response.getOnsetMs(), 5.0);
        EXPECT_THAT(response.getLeadMs(), isBetween(0.2, 0.4));
        EXPECT_THAT(response.getOnsetLeadMs(), isBetween(0.2, 0.4));
        EXPECT_THAT(response.getLevelDifferenceDb(), isBetween(3.0, 12.0));

        std::vector<double> octaves;
        for (auto hz = 62.5; hz <= 8000.0; hz *= 2.0)
            octaves.push_back(response.getBandLevelDb(hz));
        EXPECT_LT(std::ranges::max(octaves) - std::ranges::min(octaves), 10.0) << testing::PrintToString(octaves);

        // For a claimed decay of 0.4 s the measured one may lie from 0.34 to 0.46 s. The same
        // margin holds for the next two ways of measuring it.
        EXPECT_NEAR(response.getDecaySeconds(), t60, 0.15 * t60);
        EXPECT_NEAR(response.getDecaySeconds(0.0, -25.0), t60, 0.15 * t60);
        EXPECT_NEAR(response.getDecaySeconds(1000.0), t60, 0.15 * t60);
        EXPECT_LT(response.getDecaySeconds(8000.0), 0.9 * response.getDecaySeconds(500.0));
        EXPECT_LT(response.getTailCorrelation(), 0.3);
    }
}

TEST_P(FactoryRoom, AmbienceChangesTheDecayAndNotTheLevel)
{
    for (const auto sampleRate : {44100, 48000})
    {
        std::vector<double> levels, decays;
        for (const auto ambience : {0.0f, 0.4f, 1.0f, 1.5f, 2.0f})
        {
            const auto response = click({.sampleRate = sampleRate, .ambience = ambience});
            levels.push_back(response.getLevelDb());
            decays.push_back(response.getDecaySeconds());
        }
        EXPECT_LT(std::ranges::max(levels) - std::ranges::min(levels), 1.0) << testing::PrintToString(levels);
        // Equal neighbours also count as sorted, so the next check asks for a real change: the
        // longest decay has to be more than twice the shortest.
        EXPECT_TRUE(std::ranges::is_sorted(decays)) << testing::PrintToString(decays);
        EXPECT_GT(decays.back(), 2.0 * decays.front());
    }
}

TEST_P(FactoryRoom, TheRealTimeEnginePlaysTheSameRoomALittleDrier)
{
    const auto whole = click({}), directPart = click({.realTimeEngine = true});
    EXPECT_THAT(directPart.getLevelDb() - whole.getLevelDb(), isBetween(-3.0, 0.0));
    EXPECT_NEAR(directPart.getLeadMs(), whole.getLeadMs(), 0.03);
    EXPECT_NEAR(directPart.getDecaySeconds() / whole.getDecaySeconds(), 1.0, 0.25);
}

// Each test is named after its playback system's id alone. GoogleTest needs distinct names, so an
// id may not occur in two spaces.
INSTANTIATE_TEST_SUITE_P(, FactoryRoom, testing::ValuesIn(listPlaybackSystems()),
                         [](const auto& system) { return std::to_string(system.param.playbackSystemId); });

} // namespace
} // namespace ostrel::test
