/*
 * The command line of the tool. main() installs the signal handlers and passes the words to run(),
 * which picks a command from the table by name and number of parameters. The commands open their
 * input and output, obtain a block, either the running program's or that of a private one, and let
 * relay() move the frames between them. Failures travel as exceptions up to main(), so that
 * destructors run on the way.
 */
#include "storage/Locations.h"
#include "tools/apo/Example.h"
#include "tools/apo/Interruption.h"
#include "tools/apo/PrivateProgram.h"
#include "tools/apo/Progress.h"
#include "tools/apo/Relay.h"
#include "tools/apo/StandardStreams.h"
#include "tools/apo/WavInput.h"
#include "tools/apo/WavOutput.h"

#include <filesystem>
#include <iostream>

namespace ostrel::tools
{
namespace
{
using Arguments = std::span<const std::string>;

constexpr int usageError = 2;

juce::File resolve(const std::string& path)
{
    // Resolves links and dots, so that two spellings of one file compare equal. The weak form
    // accepts an output that does not exist yet.
    return toFile(std::filesystem::weakly_canonical(std::filesystem::absolute(path)));
}

void requireTwoFiles(const juce::File& input, const juce::File& output)
{
    if (input == output)
        throw Failure("The output would replace the input.");
}

/** Leaves out the first `delay` frames that come back, and plays on for `tail` frames after the input's end. */
void playFile(BlockClient& block, WavInput& input, WavOutput& output, size_t delay, size_t tail)
{
    // The extra silence pushes the late frames out of the program. With 1000 frames, a delay of
    // 100 and a tail of 50, 1150 go in and 1050 are written.
    input.appendSilence(static_cast<juce::int64>(delay) + static_cast<juce::int64>(tail));
    Progress progress(input.getLength() + static_cast<juce::int64>(tail));

    relay(
        block, input.getSampleRate(), [&](std::span<Frame> frames) { return input.read(frames); },
        [&](std::span<const Frame> frames)
        {
            // `delay` counts down across calls. If it is 600 and blocks of 512 come back, the
            // first is dropped whole and the second loses 88 frames.
            const auto numEarly = std::min(delay, frames.size());
            delay -= numEarly;
            output.write(frames.subspan(numEarly));
            progress.advance(std::ssize(frames.subspan(numEarly)));
        });

    // Reached only if the relay came to its end; an exception skips it.
    output.finish();
}

void play(Arguments arguments)
{
    WavInput input(resolve(arguments[0]));
    // Has to come before the output is opened.
    requireTwoFiles(resolve(arguments[0]), resolve(arguments[1]));
    WavOutput output(resolve(arguments[1]), input.getSampleRate());
    BlockClient block;
    playFile(block, input, output, 0, 0);
}

void render(Arguments arguments)
{
    WavInput input(resolve(arguments[1]));
    requireTwoFiles(resolve(arguments[1]), resolve(arguments[2]));
    WavOutput output(resolve(arguments[2]), input.getSampleRate());
    // Started after both files are open, so that a bad path fails before a program is launched.
    PrivateProgram program(arguments[0], input.getSampleRate());
    playFile(program.getBlock(), input, output, program.getDelay(), program.getTail());
}

void playRaw(Arguments arguments)
{
    BlockClient block;
    // Text that does not begin with a number gives a rate of 0.
    relay(block, juce::String(arguments[0]).getIntValue(), makeStandardInputSource(), writeToStandardOutput);
}

void playLive(Arguments arguments)
{
    const auto sampleRate = juce::String(arguments[0]).getIntValue();
    BlockClient block;
    relay(block, sampleRate, makeStandardInputSource(), makeLiveOutputSink(sampleRate));
}

void printRate(Arguments)
{
    std::cout << awaitSampleRate(BlockClient()) << '\n';
}

void writeExample(Arguments arguments)
{
    constexpr int sampleRate = 48000;
    WavOutput output(resolve(arguments[0]), sampleRate);
    output.write(composeExample(sampleRate));
    output.finish();
}

struct Command
{
    std::string_view name, parameters, purpose;
    void (*run)(Arguments);

    // Counts the spaces between the names: "IN.wav OUT.wav" has one, hence two parameters. They
    // must be separated by single spaces.
    std::ptrdiff_t countParameters() const { return parameters.empty() ? 0 : 1 + std::ranges::count(parameters, ' '); }
};

constexpr Command commands[] = {
    {"play", "IN.wav OUT.wav", "play a file through the running program, frame for frame", play},
    {"render", "PROGRAM IN.wav OUT.wav", "play a file through a program of its own: aligned, and with its tail",
     render},
    {"raw", "RATE", "play stereo 32-bit floats from standard input to standard output", playRaw},
    {"live", "RATE", "the same, between two pipes in real time: skip sooner than fall behind", playLive},
    {"rate", "", "print the running program's sample rate", printRate},
    {"example", "OUT.wav", "write a short piece to try the effect on", writeExample}};

int run(Arguments words)
{
    for (const auto& command : commands)
    {
        // The size is compared first, so words[0] is not read when there are no arguments.
        if (std::ssize(words) == 1 + command.countParameters() && words[0] == command.name)
        {
            command.run(words.subspan(1));
            return EXIT_SUCCESS;
        }
    }

    // An unknown name and a wrong number of parameters both end here, with the list of commands.
    for (const auto& [name, parameters, purpose, function] : commands)
        std::cerr << "ambirex-apo " << name << ' ' << parameters << "\n    " << purpose << '\n';

    return usageError;
}
} // namespace
} // namespace ostrel::tools

int main(int argc, const char* argv[])
{
    ostrel::tools::catchInterruptions();

    try
    {
        // The temporary vector lives until run() returns, which keeps the spans into it valid.
        return ostrel::tools::run(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::exception& failure)
    {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
