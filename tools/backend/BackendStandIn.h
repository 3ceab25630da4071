#pragma once

#include "tools/backend/Step.h"
#include "tools/https/HttpsServer.h"

#include <juce_core/juce_core.h>

namespace ostrel::tools
{

/** What the stand-in lists beside the factory's items. Each is at version 1 until it is bumped; the bundle is at 2. */
namespace StandInIds
{
inline constexpr int automaticSpace = 1011;      ///< "Edit Suite", marked for automatic download
inline constexpr int chosenSpace = 1012;         ///< "Loft", a preview until it is asked for
inline constexpr int otherSpace = 1013;          ///< "Basement Bar", likewise
inline constexpr int automaticHeadphones = 2011; ///< "Warm Classic"
inline constexpr int chosenHeadphones = 2012;    ///< "Bright In-Ear"
inline constexpr int bundle = 3000;              ///< holds the factory's compensations and the next one
inline constexpr int extraCompensation = 3011;
inline constexpr int userProfile = 4011; ///< "Smaller head"
inline constexpr int news = 5001;        ///< bumping it publishes an item with the next id
} // namespace StandInIds

/** The backend and the analytics service in one HTTPS server on the loopback address, with one account.

        BackendStandIn backend;
        backend.useInThisProcess(folder);
        backend.setFault(Step::spacePackage, Fault::cutShort);

    Pictures and packages come from the content generator when they are first asked for, which takes a second or so for
    a space. Any thread may call.
*/
class BackendStandIn
{
public:
    static constexpr auto username = "listener@ostrel.example", password = "open ears";
    static constexpr int userId = 4711;
    static constexpr auto analyticsToken = "00112233445566778899aabbccddeeff";

    /** Pictures have this share of their proper width and height; tests that do not look at them keep it small. */
    explicit BackendStandIn(double pictureDetail = 0.1);
    ~BackendStandIn();

    /** Points this process and its children at the stand-in, for the backend and for analytics, with no resolvers. The
        certificate to trust is written into the folder. Not while a client connects.
    */
    void useInThisProcess(const juce::File& folder) const;

    std::string getHostAndPort() const;
    std::string getUrl(std::string_view path) const;

    // What it offers ------------------------------------------------------------------------------------------------

    /** Publishes the next version of an item. A space, emulation, profile or bundle then sounds different. */
    void bumpVersion(int id);

    /** Takes an item off its listing, or puts it back. */
    void setListed(int id, bool isListed);

    void setAutoDownload(int id, bool isAutomatic);

    /** The program's newest version, "2.1.0" at first. */
    void setNewestVersion(const juce::String& version);

    /** A message that is not empty says that the backend is out of service. */
    void setMaintenanceMessage(const juce::String& message);

    /** Ends every sign-in made so far. */
    void revokeTokens();

    // How it misbehaves ---------------------------------------------------------------------------------------------

    /** Gets the right reply, on the connection's thread, and gives the one to send. */
    using Interceptor = std::function<HttpReply(const HttpRequest&, HttpReply)>;

    /** Each of these holds for every later request of the step, in place of what was set for it before. */
    void setFault(Step step, Fault fault);
    void setReply(Step step, HttpReply reply);
    void intercept(Step step, Interceptor interceptor);

    /** Ends all of them; what is stalled now goes on. */
    void clearFaults();

    /** Lets what is stalled now go on. */
    void releaseStalls();

    /** Ends every connection and refuses new ones, until reappear(). Not from an interceptor. */
    void vanish();

    /** Listens on the same port again. */
    void reappear();

    // What it has seen ----------------------------------------------------------------------------------------------

    struct Event
    {
        juce::String name;
        juce::var properties;
    };

    /** In order of arrival. A request is recorded before it is answered. */
    std::vector<HttpRequest> getRequests() const;
    std::vector<HttpRequest> getRequests(Step step) const;

    /** The well-formed events that carried the analytics token. */
    std::vector<Event> getEvents() const;

    void clearRecords();

    /** Since it last began to listen; 0 while it has vanished. */
    int getConnectionCount() const;
    int getOpenConnectionCount() const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation;
};

} // namespace ostrel::tools
