#pragma once

#include <functional>

namespace ostrel
{
/** Asked every few milliseconds by an operation that may take long; true makes it give up. */
using StopCheck = std::function<bool()>;
} // namespace ostrel
