#pragma once

#include "tools/https/HttpMessages.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <set>

namespace ostrel::tools
{

/** The stand-in's one user and the replies of the user resource. Any thread.

    A token carries its own proof, so a sign-in outlasts a restart of the stand-in as it would the backend's.
*/
class Account
{
public:
    bool isSignedIn(const HttpRequest& request) const;

    HttpReply logIn(const HttpRequest& request);
    HttpReply getStatus(const HttpRequest& request) const;
    HttpReply refresh();
    HttpReply logOut(const HttpRequest& request);

    void revokeTokens();

private:
    juce::String makeToken() const;
    juce::String sign(const juce::String& serial) const;

    mutable std::mutex lock;
    std::set<juce::String> signedOut;
    std::atomic<int> generation = 0;
};

} // namespace ostrel::tools
