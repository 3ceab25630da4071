/*
 * Gives API tests a local HTTPS server and a client that is configured to trust and call it. A
 * test sets the reply, runs a call through outcomeOf(), which turns its end into a string, and
 * reads what the server received with lastRequest(). Server, configuration and client are made
 * anew for each test.
 */
#pragma once

#include "api/ApiClient.h"
#include "api/ApiException.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tools/https/HttpsServer.h"

#include <gmock/gmock.h>

namespace org::openapitools::client::api
{

using ostrel::tools::Certificate;
using ostrel::tools::Delivery;
using ostrel::tools::HttpReply;
using ostrel::tools::HttpRequest;
using ostrel::tools::HttpsServer;

/** A signed-in client and a server that it trusts. */
class ClientFixture : public testing::Test
{
protected:
    ClientFixture()
    {
        trust(Certificate::forThisProcess());
        // The client already exists here and shares this configuration object, so the settings
        // reach it although they come later.
        configuration->setBaseUrl(server.getUrl("/api/v5/ambirex"));
        configuration->setUserAgent("configured agent");
        configuration->getDefaultHeaders()["Authorization"] = "Bearer secret-token";
    }

    static void trust(const Certificate& certificate)
    {
        certificate.trustThrough(
            ostrel::test::getSandboxFolder().getChildFile("trusted.pem").getFullPathName().toStdString());
    }

    // The reply is copied into the handler, so a temporary can be passed. It answers every request
    // until the next call.
    void answerWith(const HttpReply& reply)
    {
        server.setHandler([reply](const HttpRequest&) { return reply; });
    }

    // Throws std::out_of_range if nothing has arrived: 0 - 1 wraps round to an index that at()
    // refuses.
    HttpRequest lastRequest() const { return server.getRequests().at(server.getRequests().size() - 1); }

    /** How a call ends: "ok", or the type of its exception and what there is to know about it. */
    template <typename Call>
    static std::string outcomeOf(Call&& call)
    {
        try
        {
            // The call is made inside the try block, so an exception thrown before there is a task
            // ends up the same as one from the task.
            call().get();
            return "ok";
        }
        catch (const ApiException& error)
        {
            // Reading uses up the stream. A 404 with the body "gone" ends in "<gone>", an empty
            // body in "<>", and no body in neither.
            const auto& body = error.getContent();
            return "api " + std::to_string(error.error_code().value()) + " " + error.what()
                   + (body != nullptr ? " <" + std::string(std::istreambuf_iterator<char>(*body), {}) + ">" : "");
        }
        catch (const web::http::http_exception& error)
        {
            return std::string("http ") + error.what();
        }
        catch (const web::json::json_exception& error)
        {
            return std::string("json ") + error.what();
        }
    }

    HttpsServer server{[](const HttpRequest&) { return HttpReply::json("{}"); }};
    std::shared_ptr<ApiConfiguration> configuration = std::make_shared<ApiConfiguration>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(configuration);
};

} // namespace org::openapitools::client::api
