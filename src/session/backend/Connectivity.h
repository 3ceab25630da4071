#pragma once

#include <chrono>
#include <stop_token>
#include <string>

namespace ostrel
{

/** Whether `target`, which is "host", "host:port" or "[address]:port", accepts a TCP connection in time. The port is
    443 unless given, and nothing is sent. Blocks, and gives false at once when it is stopped. */
bool acceptsConnection(const std::string& target, const std::stop_token& stop,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(2500));

} // namespace ostrel
