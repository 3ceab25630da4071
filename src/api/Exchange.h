#pragma once

#include <cpprest/http_msg.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace org::openapitools::client::api
{

/** One request on its way, through any redirects, until its reply is whole. It keeps itself alive that long.

    It adds what the HTTP library lacks for a guest in someone else's process: a limit on the time and the size of a
    reply, a cancellation that does not wait for a name look-up, and redirects that keep the bearer token at home.
*/
class Exchange : public std::enable_shared_from_this<Exchange>
{
public:
    /** Starts the library's thread pool, once. Call it before anything else of the library that may make a task. */
    static void prepareProcess();

    /** Sends `request` below `baseUrl`, verifying the peer's certificate and name. */
    static pplx::task<web::http::http_response> start(const web::uri& baseUrl, const web::http::http_request& request,
                                                      std::chrono::milliseconds timeout,
                                                      const pplx::cancellation_token& cancellation);

    /** For start alone. */
    Exchange(std::chrono::milliseconds timeout, pplx::cancellation_token cancellation);

private:
    /** Looks the server up first: the library's own look-up then finds it at once. Left to itself, the library would
        look a name up on a thread of its own that the end of the process waits for, however long the look-up takes.
    */
    pplx::task<web::http::http_response> send(const web::uri& baseUrl, web::http::http_request request);
    pplx::task<void> lookUp(const web::uri& server) const;
    pplx::task<web::http::http_response> sendTo(const web::uri& baseUrl, web::http::http_request request);
    pplx::task<web::http::http_response> followRedirect(const web::http::http_request& request,
                                                        const web::http::http_response& reply);
    void finish(const pplx::task<web::http::http_response>& reply);
    void abandon();

    const std::chrono::steady_clock::time_point deadline;
    const pplx::cancellation_token token;           ///< The client's, cancelled on any thread.
    const pplx::cancellation_token_source transfer; ///< The library's, cancelled on the pool.
    const pplx::task_completion_event<web::http::http_response> outcome;
    std::atomic<bool> hasOutcome = false;
    int redirects = 0;
};

} // namespace org::openapitools::client::api
