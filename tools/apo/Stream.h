#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>

namespace ostrel::tools
{
struct Frame
{
    float left = 0.0f, right = 0.0f;
};

/** Fills the start of the span with what it has just now and says how much, perhaps 0; nothing once it has ended. */
using Source = std::function<std::optional<size_t>(std::span<Frame>)>;

using Sink = std::function<void(std::span<const Frame>)>;

/** Ends the tool. Its text is the one line that the user reads. */
struct Failure : std::runtime_error
{
    using runtime_error::runtime_error;
};
} // namespace ostrel::tools
