#pragma once

#include <chrono>
#include <functional>

namespace ostrel::test
{
/** Long enough for a loaded machine under a sanitizer: only a test that fails waits this long. */
inline constexpr std::chrono::seconds patience{60};

/** Far beyond what reading one file within the bounds of markup costs, under a sanitizer on a loaded machine too, and
    far below the minutes that the framework's readers take for a file past them: a reader that takes longer hangs. */
inline constexpr std::chrono::seconds hangLimit{20};

/** Polls until the condition holds; false if it never did. */
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = patience);

/** The same on the message thread, running its loop and its timers meanwhile. Needs a ScopedJuceInitialiser_GUI. */
[[nodiscard]] bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = patience);
} // namespace ostrel::test
