/*
 * Ties each step to its method and path in one table, finds the route of an incoming request in
 * it, and turns a right reply into a faulty one. The table serves both directions: requests are
 * matched against its patterns, and step names are looked up in it. Fault names live in a separate
 * array whose order must equal that of the enum, since positions are cast to enumerators and back.
 */
#include "tools/backend/Step.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ostrel::tools
{
namespace
{

// clang-format off
constexpr Route routes[] = {
    {Step::status,            "status",            "GET",  "/status",                            false},
    {Step::login,             "login",             "POST", "/user/login",                        false},
    {Step::loginStatus,       "loginStatus",       "GET",  "/user/loginstatus",                  false},
    {Step::refresh,           "refresh",           "POST", "/user/refresh",                      true},
    {Step::profiles,          "profiles",          "GET",  "/binauralprofiles",                  true},
    {Step::profilePackage,    "profilePackage",    "GET",  "/files/profiles/#/*",                false},
    {Step::spaces,            "spaces",            "GET",  "/rooms",                             true},
    {Step::picture,           "picture",           "GET",  "/files/pictures/#/*",                false},
    {Step::headphones,        "headphones",        "GET",  "/headphoneEmulations",               true},
    {Step::spaceLink,         "spaceLink",         "GET",  "/rooms/id/#/download",               true},
    {Step::spacePackage,      "spacePackage",      "GET",  "/files/rooms/#/*",                   false},
    {Step::headphonesLink,    "headphonesLink",    "GET",  "/headphoneEmulations/id/#/download", true},
    {Step::headphonesPackage, "headphonesPackage", "GET",  "/files/headphones/#/*",              false},
    {Step::news,              "news",              "GET",  "/news",                              true},
    {Step::newsPicture,       "newsPicture",       "GET",  "/files/news/#/*",                    false},
    {Step::bundle,            "bundle",            "GET",  "/compensationsbundle",               true},
    {Step::bundlePackage,     "bundlePackage",     "GET",  "/files/bundles/#/*",                 false},
    {Step::update,            "update",            "GET",  "/update/software",                   false},
    {Step::logout,            "logout",            "POST", "/user/logout",                       true},
    {Step::event,             "event",             "GET",  "/track",                             false}};
// clang-format on

constexpr std::array<std::string_view, 11> faultNames{"serverError", "unauthorised", "notFound", "webPage",
                                                      "garbage",     "emptyObject",  "drop",     "cutShort",
                                                      "stall",       "stallInBody",  "trickle"};

/** The id in the path, 0 for a pattern without one, or nothing when the path is another. */
std::optional<int> match(std::string_view pattern, std::string_view path)
{
    const auto mark = pattern.find('#');
    if (mark == std::string_view::npos)
        return pattern == path ? std::optional(0) : std::nullopt;
    // This also proves that the path reaches as far as the mark, so the pointer passed to
    // from_chars below stays within it.
    if (!path.starts_with(pattern.substr(0, mark)))
        return {};

    auto id = 0;
    const auto [end, error] = std::from_chars(path.data() + mark, path.data() + path.size(), id);
    const auto rest = path.substr(end - path.data()), wanted = pattern.substr(mark + 1);
    const auto fits = wanted.ends_with('*') ? rest.starts_with(wanted.substr(0, wanted.size() - 1)) : rest == wanted;
    // No digits after the prefix, or a number too large for an int, set the error and count as no
    // match.
    return error == std::errc() && fits ? std::optional(id) : std::nullopt;
}

} // namespace

std::span<const Route> getRoutes()
{
    // The table has static storage, so the span stays valid for the whole run.
    return routes;
}

std::optional<RouteMatch> findRoute(const HttpRequest& request)
{
    for (const auto& route : routes)
    {
        // Table paths leave out the operations' prefix. "/status" is therefore matched as
        // "/api/v5/ambirex/status", while "/track" and the "/files/" paths are matched as they
        // stand.
        const bool isOperation = route.step != Step::event && !route.path.starts_with("/files/");
        const auto pattern = std::string(isOperation ? operationsPath : "").append(route.path);

        // The test is whether an id was returned, not whether it is other than 0, since patterns
        // without a mark give 0. A known path with another method finds no route.
        if (const auto id = match(pattern, request.path); id && route.method == request.method)
            return RouteMatch{route, *id};
    }
    return {};
}

std::string_view getName(Step step)
{
    // The result is used without a test for the end, so each step must keep a row in the table.
    return std::ranges::find(routes, step, &Route::step)->name;
}

std::string_view getName(Fault fault)
{
    // The enumerator's value is the position: Fault::drop is 6 and picks the seventh name.
    return faultNames.at(static_cast<size_t>(fault));
}

std::optional<Step> findStep(std::string_view name)
{
    // Names are compared exactly, including case; an unknown one gives nothing.
    const auto* route = std::ranges::find(routes, name, &Route::name);
    return route == std::end(routes) ? std::nullopt : std::optional(route->step);
}

std::optional<Fault> findFault(std::string_view name)
{
    const auto found = std::ranges::find(faultNames, name);
    // The reverse of getName: "stall" is found at position 8, which is the value of Fault::stall.
    return found == faultNames.end() ? std::nullopt : std::optional(static_cast<Fault>(found - faultNames.begin()));
}

HttpReply spoil(HttpReply reply, Fault fault)
{
    switch (fault)
    {
        case Fault::serverError:
            return HttpReply::empty(500);
        case Fault::unauthorised:
            return HttpReply::empty(401);
        case Fault::notFound:
            return HttpReply::empty(404);
        case Fault::webPage:
            return HttpReply::content("<html><body>Welcome to our network</body></html>", "text/html");
        case Fault::garbage:
            // The division rounds down: 100 bytes leave 33, and a body of fewer than three bytes
            // becomes empty. The rest of the reply is left as it was.
            reply.body.resize(reply.body.size() / 3);
            break;
        case Fault::emptyObject:
            return HttpReply::json("{}");
        case Fault::drop:
            // From here on the faults lie in how the reply is delivered, so the right reply is
            // passed on with another Delivery.
            return reply.delivered(Delivery::drop);
        case Fault::cutShort:
            return reply.delivered(Delivery::cutShort);
        case Fault::stall:
            return reply.delivered(Delivery::stall);
        case Fault::stallInBody:
            return reply.delivered(Delivery::stallInBody);
        case Fault::trickle:
            return reply.delivered(Delivery::trickle);
    }
    return reply;
}

} // namespace ostrel::tools
