/*
 * Signs the one user in and out and checks bearer tokens without keeping a list of those it
 * issued. A token is a random serial, a dot and a digest over the serial, the password and a
 * generation number, so checking means signing the serial again. Only tokens that were signed out
 * are remembered, under the lock.
 */
#include "tools/backend/Account.h"

#include "storage/Json.h"
#include "tools/backend/BackendStandIn.h"
#include "tools/backend/RequestKeys.h"
#include "tools/backend/WireText.h"

#include <juce_cryptography/juce_cryptography.h>

namespace ostrel::tools
{
namespace
{

constexpr auto links = R"("hrtf_training_link": "https://account.ostrel.example/profile",
    "account_link": "https://account.ostrel.example/",
    "privacy_link": "https://account.ostrel.example/privacy",
    "online_guide_link": "https://account.ostrel.example/guide",
    "online_support_form": "https://account.ostrel.example/support")";

juce::String getBearerToken(const HttpRequest& request)
{
    // A missing header or another scheme gives an empty token, which never equals a signed one, as
    // that has at least its dot and digest.
    const juce::String header(request.header("Authorization").value_or(""));
    return header.startsWith("Bearer ") ? header.fromFirstOccurrenceOf(" ", false, false) : juce::String();
}

} // namespace

bool Account::isSignedIn(const HttpRequest& request) const
{
    const auto token = getBearerToken(request);
    const std::scoped_lock guard(lock);
    // For "abc.123" the serial is "abc", and the whole token must equal sign("abc").
    return token == sign(token.upToFirstOccurrenceOf(".", false, false)) && !signedOut.contains(token);
}

HttpReply Account::logIn(const HttpRequest& request)
{
    juce::var body;
    // Only the start has to match, so "application/json; charset=utf-8" passes.
    if (request.header("Content-Type").value_or("").find("application/json") != 0
        || parseJson(request.body, body, getRequestKeys()).failed())
        return HttpReply::json(R"({"message": "The request is not JSON."})", 400);

    if (body["username"].toString() != BackendStandIn::username
        || body["password"].toString() != BackendStandIn::password)
        return HttpReply::json(R"({"message": "Unknown user name or password."})", 401);

    // The text ends in an open object, which the links and the last brace complete.
    return HttpReply::json(fillIn(R"({"current_user": {"uid": $, "roles": ["authenticated"], "name": $},
    "token": $, "logout_token": $, "crsf_token": $, "expiresIn": 2592000, )",
                                  {BackendStandIn::userId, BackendStandIn::username, makeToken(),
                                   juce::Uuid().toString(), juce::Uuid().toString()})
                           + links + "}");
}

HttpReply Account::getStatus(const HttpRequest& request) const
{
    return HttpReply::json(isSignedIn(request) ? R"({"status": 1})" : R"({"status": 0})");
}

HttpReply Account::refresh()
{
    // The old token stays good: other instances of the product may still hold it.
    const auto expiry = juce::Time::getCurrentTime() + juce::RelativeTime::days(30);
    // Both forms of the expiry agree: 30 days are 30 * 86400 = 2592000 seconds.
    return HttpReply::json(
        fillIn(R"({"token": $, "expires": $, "expires_in": 2592000, )", {makeToken(), expiry.toMilliseconds() / 1000})
        + links + "}");
}

HttpReply Account::logOut(const HttpRequest& request)
{
    const std::scoped_lock guard(lock);
    signedOut.insert(getBearerToken(request));
    return HttpReply::empty(204);
}

void Account::revokeTokens()
{
    // Changes the digest of every serial, so tokens signed before no longer match. The counter is
    // atomic and needs no lock.
    ++generation;
}

juce::String Account::makeToken() const
{
    return sign(juce::Uuid().toString());
}

juce::String Account::sign(const juce::String& serial) const
{
    const auto secret = serial + BackendStandIn::password + juce::String(generation.load());
    return serial + "." + juce::SHA256(secret.toUTF8()).toHexString();
}

} // namespace ostrel::tools
