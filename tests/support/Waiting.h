#pragma once

#include <chrono>
#include <functional>

namespace ostrel::test
{
/** Long enough for a loaded machine under a sanitizer: only a test that fails waits this long. */
inline constexpr std::chrono::seconds patience{60};

/** Polls until the condition holds; false if it never did. */
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = patience);

/** The same on the message thread, running its loop and its timers meanwhile. Needs a ScopedJuceInitialiser_GUI. */
[[nodiscard]] bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = patience);
} // namespace ostrel::test
