#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <future>
#include <string>

namespace org::openapitools::client
{

/** The addresses that a look-up found for a host and a port; none when it failed. */
using Endpoints = boost::asio::ip::tcp::resolver::results_type;

/** Finds the addresses of `host`, a name or a numeric address with or without brackets, for `port`. A numeric address
    is found at once. A name goes to the system on a thread of its own, since nothing can interrupt that look-up: a
    caller that stops waiting leaves the thread behind, and nothing ever waits for it. Any thread.
*/
std::future<Endpoints> lookUpAside(std::string host, const std::string& port);

} // namespace org::openapitools::client
