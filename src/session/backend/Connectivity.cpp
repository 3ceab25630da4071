#include "session/backend/Connectivity.h"

#include "api/NameLookUp.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>

namespace ostrel
{
namespace
{

using boost::asio::ip::tcp;
using org::openapitools::client::Endpoints;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds stopCheckInterval(10);

struct Target
{
    explicit Target(const std::string& text) : host(text)
    {
        if (const auto colon = text.rfind(':'); colon != std::string::npos && !text.ends_with(']'))
        {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
        }
    }

    std::string host;
    std::string port = "443";
};

/** Gives up on the look-up, without waiting for it, when stopped or at the deadline. */
Endpoints lookUp(const Target& target, const std::stop_token& stop, Clock::time_point deadline)
{
    auto found = org::openapitools::client::lookUpAside(target.host, target.port);

    while (found.wait_for(stopCheckInterval) != std::future_status::ready)
        if (stop.stop_requested() || Clock::now() > deadline)
            return {};

    return found.get();
}

} // namespace

bool acceptsConnection(const std::string& target, const std::stop_token& stop, std::chrono::milliseconds limit)
{
    if (stop.stop_requested())
        return false;

    try
    {
        const auto deadline = Clock::now() + limit;
        const auto endpoints = lookUp(Target(target), stop, deadline);

        boost::asio::io_context context;
        tcp::socket socket(context);
        bool isConnected = false;
        boost::asio::async_connect(socket, endpoints, [&](auto error, const auto&) { isConnected = !error; });

        const std::stop_callback onStop(stop, [&] { context.stop(); });
        context.run_until(deadline);
        return isConnected;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace ostrel
