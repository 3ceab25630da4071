#pragma once

#include "tests/support/Sandbox.h"
#include "tools/https/HttpsServer.h"

#include <gmock/gmock.h>

namespace ostrel::test
{

using tools::Delivery;
using tools::HttpReply;
using tools::HttpRequest;

/** The installation's backend for as long as it lives: gives each path the reply that the test has set, or 404. */
class ScriptedBackend
{
public:
    ScriptedBackend()
    {
        tools::Certificate::forThisProcess().trustThrough(
            getSandboxFolder().getChildFile("trusted.pem").getFullPathName().toStdString());
        setVariable("AMBIREX_BACKEND_HOST", server.getHostAndPort());
    }

    void answer(const std::string& path, HttpReply reply)
    {
        const std::scoped_lock guard(lock);
        replies[basePath + path] = std::move(reply);
    }

    void answer(const std::string& path, const char* json) { answer(path, HttpReply::json(json)); }

    /** The paths asked for so far, without the base path. */
    std::vector<std::string> getPaths() const
    {
        std::vector<std::string> paths;

        for (const auto& request : server.getRequests())
            paths.push_back(request.path.substr(basePath.size()));

        return paths;
    }

    bool wasAsked(const std::string& path) const { return std::ranges::count(getPaths(), path) > 0; }

    HttpRequest getLastRequest() const { return server.getRequests().at(server.getRequests().size() - 1); }

private:
    HttpReply find(const HttpRequest& request)
    {
        const std::scoped_lock guard(lock);
        return replies.contains(request.path) ? replies.at(request.path) : HttpReply::empty(404);
    }

    const std::string basePath = "/api/v5/ambirex";
    std::mutex lock;
    std::map<std::string, HttpReply> replies;

public:
    tools::HttpsServer server{[this](const HttpRequest& request) { return find(request); }};
};

/** A "host:port" on which nobody listens. */
inline std::string findDeadAddress()
{
    return tools::HttpsServer({}).getHostAndPort();
}

} // namespace ostrel::test
