#pragma once

#include "tools/https/HttpMessages.h"

#include <span>

namespace ostrel::tools
{

/** The kinds of request that the product makes, in the order in which it first makes them. */
enum class Step
{
    status,
    login,
    loginStatus,
    refresh,
    profiles,
    profilePackage,
    spaces,
    picture, ///< of a space or a headphone emulation
    headphones,
    spaceLink,
    spacePackage,
    headphonesLink,
    headphonesPackage,
    news,
    newsPicture,
    bundle,
    bundlePackage,
    update,
    logout,
    event ///< to the analytics service
};

/** What can go wrong with a step. */
enum class Fault
{
    serverError,  ///< Status 500.
    unauthorised, ///< Status 401.
    notFound,     ///< Status 404.
    webPage,      ///< Status 200 with a page of HTML, as a hotel's network gives.
    garbage,      ///< Status 200 and the right content type, with the first third of the right body.
    emptyObject,  ///< Status 200 with "{}".
    drop,         ///< This and the rest as in Delivery.
    cutShort,
    stall,
    stallInBody,
    trickle
};

/** What stands before the paths of the backend's operations, but not before those of files and events. */
inline constexpr std::string_view operationsPath = "/api/v5/ambirex";

/** Where a step is asked for. */
struct Route
{
    Step step;
    std::string_view name, method;
    std::string_view path; ///< "#" stands for an id, "*" for the rest.
    bool needsSignIn;
};

std::span<const Route> getRoutes();

/** A request's route, and the id in its path where there is one. */
struct RouteMatch
{
    Route route;
    int id = 0;
};

std::optional<RouteMatch> findRoute(const HttpRequest& request);

/** The enumerators' own names, for command lines and the names of tests. */
std::string_view getName(Step step);
std::string_view getName(Fault fault);
std::optional<Step> findStep(std::string_view name);
std::optional<Fault> findFault(std::string_view name);

/** What the fault makes of the right reply. */
HttpReply spoil(HttpReply reply, Fault fault);

} // namespace ostrel::tools
