#pragma once

#include "content/records/TokensDescription.h"

#include <mutex>
#include <optional>

namespace ostrel
{

class OXAPIWrapper;

/** Keeps the file that carries the sign-in from one start to the next in step with the façade. Any thread may call. */
class StoredSignIn
{
public:
    explicit StoredSignIn(OXAPIWrapper& apiWrapper) : api(apiWrapper) {}

    /** All instances of both deliverables share it. It need not exist. */
    static juce::File getFile();

    /** Nothing when the file is missing or cannot be deciphered. */
    static std::optional<TokensDescription> read();

    /** Writes `tokens` with the present time, readable by the user alone. */
    static juce::Result write(TokensDescription tokens);

    /** Writes the façade's sign-in, unless the user has signed out in the meantime. */
    void saveCurrent();

    /** Clears the façade's sign-in and deletes the file. Returns the sign-in that it was. */
    TokensDescription forgetCurrent();

private:
    OXAPIWrapper& api;
    std::mutex lock;
};

} // namespace ostrel
