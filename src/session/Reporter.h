#pragma once

#include "session/ContentStatusListener.h"

#include <mutex>

namespace ostrel
{

/** The way from the session's threads to the listener. Any thread may call, but not from inside a report. */
class Reporter
{
public:
    /** Waits for a report that is under way. Null ends the reports. */
    void setListener(ContentStatusListener* newListener)
    {
        const std::scoped_lock guard(lock);
        listener = newListener;
    }

    /** Calls the listener, if there is one. */
    template <typename Callback, typename... Arguments>
    void report(Callback callback, const Arguments&... arguments)
    {
        const std::scoped_lock guard(lock);

        if (listener != nullptr)
            (listener->*callback)(arguments...);
    }

private:
    std::mutex lock;
    ContentStatusListener* listener = nullptr;
};

} // namespace ostrel
