#include "api/Exchange.h"

#include "api/NameLookUp.h"
#include "api/Text.h"
#include "platform/ModulePin.h"

#include <boost/asio/steady_timer.hpp>
#include <cpprest/http_client.h>
#include <openssl/ssl.h>
#include <pplx/threadpool.h>

#include <mutex>

namespace org::openapitools::client::api
{
namespace
{

using namespace web::http;
using Clock = std::chrono::steady_clock;

/** Left alone, the library starts forty. One is enough, because no task of ours blocks, and only one is safe: to cancel
    or time out, the library closes a socket that another thread of the pool may just be reading from. */
constexpr std::size_t poolThreads = 1;
constexpr int maxRedirects = 10;

/** A listing of a thousand rooms has about one megabyte. */
constexpr utility::size64_t maxReplyBytes = 16U << 20U;

http_exception makeError(std::errc code, std::string_view message)
{
    return {std::make_error_code(code), toText(message)};
}

/** Whether the redirect may be followed with a GET. A body is never sent twice: it may hold a password. */
bool asksForRetrieval(status_code status, const method& originalMethod)
{
    if (status == status_codes::TemporaryRedirect || status == status_codes::PermanentRedirect)
        return originalMethod == methods::GET;

    return status == status_codes::MovedPermanently || status == status_codes::Found
           || status == status_codes::SeeOther;
}

int getPort(const web::uri& address)
{
    constexpr int httpsPort = 443;
    return address.port() > 0 ? address.port() : httpsPort;
}

bool isSameServer(const web::uri& a, const web::uri& b)
{
    return a.host() == b.host() && getPort(a) == getPort(b);
}

enum class LookUpOutcome
{
    found,
    notFound,
    tooLong,
    cancelled
};

/** Looks at a look-up from the pool every few milliseconds until it has ended or the deadline has passed, so that a
    look-up that ends as the process ends touches nothing of the pool's that is gone. A cancellation sets the outcome
    at once, on the cancelling thread, since the process may end right after: the pool would never run what waits.
*/
class LookUpWatch : public std::enable_shared_from_this<LookUpWatch>
{
public:
    LookUpWatch(std::future<Endpoints> lookUp, Clock::time_point end, pplx::cancellation_token cancellation)
        : found(std::move(lookUp)), deadline(end), token(std::move(cancellation)),
          timer(crossplat::threadpool::shared_instance().service())
    {}

    /** Any thread. Yields the outcome once. */
    pplx::task<LookUpOutcome> start()
    {
        registration = token.register_callback([ending = outcome] { ending.set(LookUpOutcome::cancelled); });
        look();

        return pplx::create_task(outcome).then(
            [self = shared_from_this()](LookUpOutcome ending)
            {
                self->token.deregister_callback(self->registration);
                return ending;
            });
    }

private:
    /** Sets the outcome now, or looks again later. */
    void look()
    {
        constexpr std::chrono::milliseconds interval(10);

        if (found.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            outcome.set(found.get().empty() ? LookUpOutcome::notFound : LookUpOutcome::found);
        else if (Clock::now() > deadline)
            outcome.set(LookUpOutcome::tooLong);
        else if (!token.is_canceled())
        {
            timer.expires_after(interval);
            timer.async_wait([self = shared_from_this()](const boost::system::error_code&) { self->look(); });
        }
    }

    std::future<Endpoints> found;
    const Clock::time_point deadline;
    const pplx::cancellation_token token;
    const pplx::task_completion_event<LookUpOutcome> outcome;
    pplx::cancellation_token_registration registration;
    boost::asio::steady_timer timer;
};

void startPool()
{
    // The pool lasts as long as the process, and may drop its last reference to one of our continuations at any time.
    ostrel::platform::pinThisModule();

    // Exit handlers run in reverse order: this way the pool is joined before OpenSSL is torn down.
    OPENSSL_init_ssl(0, nullptr);

    try
    {
        crossplat::threadpool::initialize_with_threads(poolThreads);
    }
    catch (const std::runtime_error&)
    {
        // The host or another plug-in has started the pool already, and it serves us as well.
        return;
    }
}

} // namespace

void Exchange::prepareProcess()
{
    static std::once_flag once;
    std::call_once(once, startPool);
}

pplx::task<http_response> Exchange::start(const web::uri& baseUrl, const http_request& request,
                                          std::chrono::milliseconds timeout,
                                          const pplx::cancellation_token& cancellation)
{
    const auto exchange = std::make_shared<Exchange>(timeout, cancellation);

    // On the pool, because setting up TLS reads all of the system's certificates.
    const auto reply = pplx::create_task([=] { return exchange->send(baseUrl, request); });
    const auto registration = cancellation.register_callback([exchange] { exchange->abandon(); });

    reply.then(
        [exchange, registration](const pplx::task<http_response>& ended)
        {
            exchange->token.deregister_callback(registration);
            exchange->finish(ended);
        });

    return pplx::create_task(exchange->outcome);
}

Exchange::Exchange(std::chrono::milliseconds timeout, pplx::cancellation_token cancellation)
    : deadline(Clock::now() + timeout), token(std::move(cancellation))
{}

pplx::task<http_response> Exchange::send(const web::uri& baseUrl, http_request request)
{
    if (token.is_canceled())
        return pplx::task_from_result(http_response());

    return lookUp(baseUrl).then([self = shared_from_this(), baseUrl, request]
                                { return self->sendTo(baseUrl, request); });
}

pplx::task<void> Exchange::lookUp(const web::uri& server) const
{
    const auto watch = std::make_shared<LookUpWatch>(
        lookUpAside(toUtf8(server.host()), std::to_string(getPort(server))), deadline, token);

    // A failure thrown in the continuation is the request's, whose outcome is always taken.
    return watch->start().then(
        [](LookUpOutcome ending)
        {
            if (ending == LookUpOutcome::notFound)
                throw makeError(std::errc::host_unreachable, "Error resolving address");

            if (ending == LookUpOutcome::tooLong)
                throw makeError(std::errc::timed_out, "The name takes too long to look up");

            if (ending == LookUpOutcome::cancelled)
                throw makeError(std::errc::operation_canceled, "The request was cancelled");
        });
}

pplx::task<http_response> Exchange::sendTo(const web::uri& baseUrl, http_request request)
{
    web::http::client::http_client_config settings;
    settings.set_max_redirects(0);
    settings.set_timeout(std::max<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(1)));

    // The library's time-out starts anew with every chunk, so by itself it would read an endless reply for ever.
    request.set_progress_handler(
        [end = deadline](message_direction::direction, utility::size64_t bytesSoFar)
        {
            if (bytesSoFar > maxReplyBytes)
                throw makeError(std::errc::message_size, "The reply is too long");

            if (Clock::now() > end)
                throw makeError(std::errc::timed_out, "The reply takes too long");
        });

    // Task-based continuations run in any case, so that a cancellation leaves no failure unobserved.
    return web::http::client::http_client(baseUrl, settings)
        .request(request, transfer.get_token())
        .then([](const pplx::task<http_response>& head) { return head.get().content_ready(); })
        .then([self = shared_from_this(), request](const pplx::task<http_response>& whole)
              { return self->followRedirect(request, whole.get()); });
}

pplx::task<http_response> Exchange::followRedirect(const http_request& request, const http_response& reply)
{
    const auto location = reply.headers().find(header_names::location);

    if (!asksForRetrieval(reply.status_code(), request.method()) || location == reply.headers().end())
        return pplx::task_from_result(reply);

    const auto source = request.absolute_uri();
    const web::uri target(source.resolve_uri(location->second));

    if (target.scheme() != toText("https") || ++redirects > maxRedirects)
        return pplx::task_from_result(reply);

    http_request next(methods::GET);
    next.set_request_uri(target.resource());
    next.headers() = request.headers();
    next.headers().remove(header_names::content_type);
    next.headers().remove(header_names::content_length);

    if (!isSameServer(source, target))
        next.headers().remove(header_names::authorization);

    return send(target.authority(), next);
}

void Exchange::finish(const pplx::task<http_response>& reply)
{
    if (token.is_canceled())
        abandon();

    const bool isFirst = !hasOutcome.exchange(true);

    try
    {
        const auto whole = reply.get();

        if (isFirst)
            outcome.set(whole);
    }
    catch (const std::exception&)
    {
        if (isFirst)
            outcome.set_exception(std::current_exception());
    }
}

void Exchange::abandon()
{
    if (hasOutcome.exchange(true))
        return;

    pplx::create_task([source = transfer] { source.cancel(); });
    outcome.set_exception(makeError(std::errc::operation_canceled, "The request was cancelled"));
}

} // namespace org::openapitools::client::api
