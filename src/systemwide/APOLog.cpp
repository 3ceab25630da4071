/*
 * Formats a message into a fixed buffer and appends it as one stamped line to the log file. The
 * file is opened and closed again within each call, so no state is kept between calls.
 */
#include "systemwide/APOLog.h"

#include "platform/InstallationValues.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace ostrel
{
namespace
{
constexpr auto logFileName = "AmbirexAPO.log";
constexpr size_t maxMessageLength = 1024;

std::string getTimeStamp()
{
    const auto now = juce::Time::getCurrentTime();
    return juce::String::formatted("[%02d:%02d:%02d.%03d] ", now.getHours(), now.getMinutes(), now.getSeconds(),
                                   now.getMilliseconds())
        .toStdString();
}
} // namespace

void logAPO(const char* format, ...)
{
    const auto folder = platform::getApoLogFolder();

    if (folder.empty())
        return;

    std::array<char, maxMessageLength> message{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message.data(), message.size(), format, arguments);
    va_end(arguments);

    // The error code overload does not throw on failure; a folder that could not be made shows
    // itself as a stream that fails to open.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    // One write for the line, since the APO appends to the same file.
    std::ofstream(folder / logFileName, std::ios::app) << getTimeStamp() + message.data() + '\n';
}
} // namespace ostrel
