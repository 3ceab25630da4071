/*
 * Keeps a process-wide list of messages behind one mutex, which each function holds throughout, so
 * that a reader gets its own copy whatever other threads add meanwhile.
 */
#include "storage/MessageLog.h"

#include <mutex>

namespace ostrel
{
namespace
{
constexpr int maxMessages = 1000;

std::mutex logLock;
juce::StringArray messages;
} // namespace

void appendLogMessage(const juce::String& message)
{
    const std::scoped_lock lock(logLock);
    // With 1000 held, the oldest, at index 0, goes before the new one is added.
    if (messages.size() == maxMessages)
        messages.remove(0);
    messages.add(message);
}

juce::StringArray getLogMessages()
{
    const std::scoped_lock lock(logLock);
    return messages;
}

void clearLogMessages()
{
    const std::scoped_lock lock(logLock);
    messages.clear();
}
} // namespace ostrel
