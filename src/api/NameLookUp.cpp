/*
 * Resolves a host and port to endpoints, at once on the calling thread for a numeric address and
 * otherwise on a detached thread that hands its result over through a future.
 */
#include "api/NameLookUp.h"

#include "platform/ModulePin.h"

#include <boost/asio/io_context.hpp>

#include <thread>

namespace org::openapitools::client
{
namespace
{

using boost::asio::ip::tcp;

Endpoints resolve(const std::string& host, const std::string& port, tcp::resolver::flags flags)
{
    boost::asio::io_context context;
    boost::system::error_code error;
    return tcp::resolver(context).resolve(host, port, flags, error);
}

} // namespace

std::future<Endpoints> lookUpAside(std::string host, const std::string& port)
{
    // "[::1]" becomes "::1", the form that the numeric check below can parse.
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);

    // The numeric_host flag rules out a query to a name server, so a name yields an empty result
    // without blocking the caller.
    if (auto numeric = resolve(host, port, tcp::resolver::numeric_host); !numeric.empty())
    {
        std::promise<Endpoints> known;
        known.set_value(std::move(numeric));
        return known.get_future();
    }

    std::packaged_task<Endpoints()> task([host, port] { return resolve(host, port, {}); });
    auto found = task.get_future();

    // The thread may still run when the process ends, or when the host has unloaded the module.
    ostrel::platform::pinThisModule();
    std::thread(std::move(task)).detach();
    return found;
}

} // namespace org::openapitools::client
