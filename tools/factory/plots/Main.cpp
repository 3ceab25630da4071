/*
 * Runs the click measurement on each playback system in the library and reports it twice, as a
 * table row on the standard output and as data files for plotting. The files are named after the
 * system's ID, which the index repeats beside the decay time and name. An exception ends the whole
 * run with exit code 1, leaving what was already written.
 */
#include "content/VeridomeDCLoader.h"
#include "tools/factory/plots/ClickResponse.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace
{

using namespace ostrel;
using namespace ostrel::tools;

/** The three tables that plots.gnuplot draws for one playback system. */
void writeTables(const ClickResponse& click, const std::string& stem)
{
    // The times are worked out from the default sample rate, so the click must have been measured
    // at it.
    constexpr auto samplesPerMs = ClickConditions().sampleRate / 1000;

    std::ofstream direct(stem + ".direct"), spectrum(stem + ".spectrum"), decay(stem + ".decay");
    // The first 6 ms, or 288 samples, which the response must at least have.
    for (int i = 0; i < 6 * samplesPerMs; ++i)
        direct << 1.0 * i / samplesPerMs << ' ' << click.getNearEar()[i] << ' ' << click.getFarEar()[i] << '\n';

    // Steps of a twelfth of an octave, each averaged over a third. The limit lies a little above
    // 16000 Hz so that rounding in the repeated multiplication can't lose that last row.
    for (auto hz = 31.25; hz <= 16500.0; hz *= std::exp2(1.0 / 12.0))
        spectrum << hz << ' ' << click.getBandLevelDb(hz, 1.0 / 3.0) << '\n';

    const auto all = click.getDecayDb(), middle = click.getDecayDb(500.0), treble = click.getDecayDb(8000.0);
    // The response's length is a power of two, so this gives at most 512 rows; it must be 512
    // samples or longer for the step not to be 0. The curve of all sound decides where the table
    // ends, for the octaves as well.
    for (size_t i = 0; i < all.size() && all[i] > -70.0; i += all.size() / 512)
        decay << static_cast<double>(i) / samplesPerMs / 1000.0 << ' ' << all[i] << ' ' << middle[i] << ' ' << treble[i]
              << '\n';
}

void printRow(const std::string& name, double t60, const ClickResponse& click, double ambienceSpread)
{
    std::vector<double> octaves;
    // Eight octaves. Doubling is exact in floating point, so 8000 itself is reached.
    for (auto hz = 62.5; hz <= 8000.0; hz *= 2.0)
        octaves.push_back(click.getBandLevelDb(hz));

    // The fourth figure is the unevenness of the spectrum, from the loudest octave to the
    // quietest.
    std::printf("| %s | %.1f | %.2f | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f | %.2f | %.1f |\n", name.c_str(),
                click.getOnsetMs(), click.getLeadMs(), click.getLevelDifferenceDb(),
                std::ranges::max(octaves) - std::ranges::min(octaves), t60, click.getDecaySeconds(),
                click.getDecaySeconds(500.0), click.getDecaySeconds(8000.0), click.getTailCorrelation(),
                ambienceSpread);
}

} // namespace

/** Measures every installed playback system. Prints a row of a Markdown table for each, and writes its curves and an
    index into the current folder.
*/
int main()
try
{
    const auto library = std::make_shared<VeridomeDCLoader>();
    library->loadAllContent();

    std::ofstream index("index");
    for (const auto& [id, space] : library->getAllSpaces())
        for (const auto& [position, system] : space->playbackSystems)
        {
            const RoomSelection selection{id, 0, system.ID};
            // Default conditions, as writeTables() expects.
            const ClickResponse click(library, selection, {});

            std::vector<double> levels;
            // Each setting gets a stage of its own, so no sound carries over from one to the next.
            // The spread of these levels shows how far the ambience control changes the loudness.
            for (const auto ambience : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
                levels.push_back(ClickResponse(library, selection, {.ambience = ambience}).getLevelDb());

            const auto name = (space->Name + ": " + system.Name).toStdString();
            // Names contain spaces, hence the quotes.
            index << system.ID << ' ' << system.T60 << " \"" << name << "\"\n";
            writeTables(click, std::to_string(system.ID));
            printRow(name, system.T60, click, std::ranges::max(levels) - std::ranges::min(levels));
        }
    return 0;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return 1;
}
