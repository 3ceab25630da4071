/*
 * Prepares a processor, plays silence through it until it has settled, prints the ready line, and
 * then lets a second thread exchange frames while the calling thread waits for the input to end.
 * The silence is finished before that thread starts, so the two do not drive the processor at
 * once.
 */
#include "app/OfflineService.h"

#include "app/StandaloneProcessor.h"

#include <iostream>
#include <thread>

namespace ostrel
{
namespace
{
/** Short enough that waiting for frames costs a render next to nothing. */
constexpr std::chrono::microseconds idlePause{200};

void playSilenceUntilSettled(StandaloneProcessor& processor)
{
    juce::AudioBuffer<float> buffer(2, StandaloneProcessor::maxBridgeFrames);

    do
    {
        processor.processInternal(juce::dsp::AudioBlock<float>(buffer).clear());
        std::this_thread::sleep_for(idlePause);
    } while (!processor.isSettled());
}
} // namespace

int serveOffline(double sampleRate)
{
    if (!StandaloneProcessor::isRateSupported(sampleRate))
    {
        std::cerr << "Audio at " << juce::roundToInt(sampleRate)
                  << " Hz is not processed; the rates are 44100, 48000, 88200, 96000, 176400 and 192000 Hz.\n";
        return EXIT_FAILURE;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto processor = StandaloneProcessor::create(StandaloneProcessor::Role::offlineRender);
    processor->prepareToPlay(sampleRate, StandaloneProcessor::maxBridgeFrames);

    if (!processor->isExchangeRunning())
    {
        std::cerr << "The shared audio block cannot be opened; the APO log says why.\n";
        return EXIT_FAILURE;
    }

    playSilenceUntilSettled(*processor);
    // endl flushes, so a program that reads this through a pipe gets the line at once.
    std::cout << "ready " << processor->getTrueDelayInSamples() << ' ' << processor->getTailInSamples() << std::endl;

    // Declared after the processor, so it is stopped and joined before the processor is destroyed.
    const std::jthread audioThread(
        [&processor](const std::stop_token& stop)
        {
            while (!stop.stop_requested())
                if (processor->exchange() == 0)
                    std::this_thread::sleep_for(idlePause);
        });

    // This count means no limit, so the call blocks until the end of input.
    std::cin.ignore(std::numeric_limits<std::streamsize>::max());
    return EXIT_SUCCESS;
}
} // namespace ostrel
