#include "session/backend/Connectivity.h"

#include "platform/ModulePin.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <future>
#include <thread>

namespace ostrel
{
namespace
{

using boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Endpoints = tcp::resolver::results_type;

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

        if (host.starts_with('[') && host.ends_with(']'))
            host = host.substr(1, host.size() - 2);
    }

    std::string host;
    std::string port = "443";
};

Endpoints resolve(const Target& target, tcp::resolver::flags flags)
{
    boost::asio::io_context context;
    boost::system::error_code error;
    return tcp::resolver(context).resolve(target.host, target.port, flags, error);
}

/** The system's look-up of a name cannot be interrupted, so it runs on a thread that can be left behind. */
Endpoints lookUp(const Target& target, const std::stop_token& stop, Clock::time_point deadline)
{
    if (auto numeric = resolve(target, tcp::resolver::numeric_host); !numeric.empty())
        return numeric;

    std::packaged_task<Endpoints()> task([target] { return resolve(target, {}); });
    auto found = task.get_future();
    platform::pinThisModule();
    std::thread(std::move(task)).detach();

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
