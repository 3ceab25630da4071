/*
 * Defines the JSON property names of a sign-in and of a usage event once, and hands them out as
 * one list of pointers. The names are constants at namespace scope and so have internal linkage;
 * other code reaches them through the list that getRequestKeys returns.
 */
#include "tools/backend/RequestKeys.h"

namespace ostrel::tools
{
namespace requestKeys
{
// The sign-in's body.
const juce::Identifier username{"username"}, password{"password"};

// A usage event, and the properties that the usage tracker gives its events.
const juce::Identifier event{"event"}, properties{"properties"}, token{"token"}, distinctId{"distinct_id"},
    time{"time"}, appVersion{"app_version_string"}, cpuModel{"cpu_model"}, hostName{"host_name"}, language{"language"},
    os{"os"}, pluginFormat{"plugin_format"}, roomEqEdited{"room_eq_edited"}, roominess{"roominess"},
    sessionDuration{"session_duration"}, bypassDuration{"bypass_duration"}, outEqEdited{"out_eq_edited"},
    compensationMix{"compensation_mix"}, compensation{"compensation"}, balance{"balance"}, userId{"user_id"},
    timestamp{"timestamp"}, contentType{"content_type"}, contentId{"content_id"}, contentName{"content_name"};
} // namespace requestKeys

const JsonKeys& getRequestKeys()
{
    using namespace requestKeys;
    // The list is built on the first call and then shared. It stores addresses, not copies, which
    // is sound because the identifiers have static storage. A key added above must be entered here
    // as well, or callers of this function will not see it. The C++ names differ from the wire
    // names in places, as with appVersion and "app_version_string".
    static const JsonKeys keys{&username,
                               &password,
                               &event,
                               &properties,
                               &token,
                               &distinctId,
                               &time,
                               &appVersion,
                               &cpuModel,
                               &hostName,
                               &language,
                               &os,
                               &pluginFormat,
                               &roomEqEdited,
                               &roominess,
                               &sessionDuration,
                               &bypassDuration,
                               &outEqEdited,
                               &compensationMix,
                               &compensation,
                               &balance,
                               &userId,
                               &timestamp,
                               &contentType,
                               &contentId,
                               &contentName};
    return keys;
}
} // namespace ostrel::tools
