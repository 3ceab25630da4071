#include "tests/support/DelayedLookUps.h"

#include <cstdlib>

namespace ostrel::test
{
juce::StringArray withDelayedLookUps(const juce::StringArray& command, const juce::StringArray& variables)
{
    juce::StringArray words{"env", "LD_PRELOAD=" AMBIREX_DELAYED_LOOK_UPS_LIBRARY, "AMBIREX_LOOK_UP_SECONDS=5"};

#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's run time insists on being the first library loaded. The preloaded one has no sanitizer
    // and needs none of it.
    const auto* options = std::getenv("ASAN_OPTIONS");
    words.add("ASAN_OPTIONS=" + juce::String(options != nullptr ? options : "") + ":verify_asan_link_order=0");
#endif

#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer waits a second before the exit handlers run, and a test may time how a process ends.
    const auto* options = std::getenv("TSAN_OPTIONS");
    words.add("TSAN_OPTIONS=" + juce::String(options != nullptr ? options : "") + ":atexit_sleep_ms=0");
#endif

    words.addArray(variables);
    words.addArray(command);
    return words;
}
} // namespace ostrel::test
