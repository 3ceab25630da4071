#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>
#include <string_view>

namespace ostrel
{
/** One GET request over http or https that verifies its peer and stops when it is asked to.

    SSL_CERT_FILE names the certificates to trust when it is set. Each object serves one thread. A request that ends, by
    a stop, a time-out or its destruction, never waits for a name look-up under way.
*/
class CurlRequest
{
public:
    /** Takes the next bytes of the body; false ends the request with an error. */
    using Sink = std::function<bool(std::string_view)>;

    CurlRequest();
    ~CurlRequest();

    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    /** For further options and facts. Null when libcurl could not start. */
    CURL* getHandle() const noexcept { return handle; }

    /** Blocks until the reply has ended. `shouldStop` is asked every few milliseconds, while connecting too, and makes
        the result CURLE_ABORTED_BY_CALLBACK.
    */
    CURLcode perform(const std::string& url, Sink sink, const std::function<bool()>& shouldStop);

    /** The reply's HTTP status, or 0 before there is one. */
    int getStatus() const;

private:
    CURL* handle = nullptr;
};
} // namespace ostrel
