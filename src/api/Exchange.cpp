#include "api/Exchange.h"

#include "api/Text.h"
#include "platform/ModulePin.h"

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

bool isSameServer(const web::uri& a, const web::uri& b)
{
    constexpr int httpsPort = 443;
    const auto portOf = [](const web::uri& address) { return address.port() > 0 ? address.port() : httpsPort; };
    return a.host() == b.host() && portOf(a) == portOf(b);
}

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
