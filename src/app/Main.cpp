/*
 * Picks one way to run from the first argument: without one the full program starts, and otherwise
 * a single task runs and its result becomes the exit status.
 */
#include "app/AmbirexApplication.h"
#include "app/OfflineService.h"
#include "constants/Product.h"

#include <iostream>

namespace
{
using ostrel::AmbirexApplication;

constexpr int usageError = 2;
constexpr auto usage = R"(usage: ambirex                 serve the system's audio and show the editor
       ambirex --offline RATE  serve the shared block faster than real time, until standard input ends
       ambirex --has-display   succeed if a window can be shown
       ambirex --version
)";

int runApplication()
{
    // The framework's main creates the application through this pointer, so it has to be set
    // first.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return new AmbirexApplication; };
    return juce::JUCEApplicationBase::main();
}
} // namespace

int main(int argc, const char* argv[])
{
    if (argc < 2)
        return runApplication();

    const std::string_view option = argv[1];

    // Text that is not a number reads as 0 and is left to the rate check in serveOffline. Without
    // a rate, the option ends at the usage text.
    if (option == "--offline" && argc == 3)
        return ostrel::serveOffline(juce::String(argv[2]).getDoubleValue());

    if (option == "--has-display")
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        return AmbirexApplication::hasDisplay() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    if (option == "--version")
    {
        std::cout << AmbirexApplication::name << ' ' << ostrel::Product::versionText << '\n';
        return EXIT_SUCCESS;
    }

    std::cerr << usage;
    return usageError;
}
