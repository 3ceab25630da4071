#pragma once

#include "api/Text.h"

#include <chrono>
#include <map>

namespace org::openapitools::client::api
{

/** Names and values of headers, query parameters or form fields. Names are compared exactly. */
using Parameters = std::map<Text, Text>;

/** What all requests of a client have in common. Its owner must not change it while a request is being built. */
class ApiConfiguration
{
public:
    /** The address that the paths of the operations are appended to. */
    const Text& getBaseUrl() const { return baseUrl; }
    void setBaseUrl(Text url) { baseUrl = std::move(url); }

    /** Sent with every request that names no user agent of its own. */
    const Text& getUserAgent() const { return userAgent; }
    void setUserAgent(Text text) { userAgent = std::move(text); }

    /** The headers that every operation starts with, the bearer token among them. */
    Parameters& getDefaultHeaders() { return defaultHeaders; }
    const Parameters& getDefaultHeaders() const { return defaultHeaders; }

    /** How long a request may take. */
    std::chrono::milliseconds getTimeout() const { return timeout; }
    void setTimeout(std::chrono::milliseconds duration) { timeout = duration; }

private:
    Text baseUrl;
    Text userAgent;
    Parameters defaultHeaders;
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

} // namespace org::openapitools::client::api
