/*
 * Lists, reads, downloads, adds and updates rooms, each as one request through the base class. The
 * calls that take an id send it in the path. The two that write a room pass it through required
 * first, so a null room throws before any request is made.
 */
#pragma once

#include "api/api/EndpointBase.h"
#include "api/model/ContentDownloadLink.h"
#include "api/model/Room.h"
#include "api/model/RoomCreationResponse.h"
#include "api/model/RoomPreview.h"

namespace org::openapitools::client::api
{

/** The spaces, which the backend calls rooms. */
class RoomsApi : public EndpointBase
{
public:
    using EndpointBase::EndpointBase;

    /** The catalogue. */
    List<model::RoomPreview> findAllRooms(const Text& userAgent) const
    {
        // An empty array yields an empty list; anything but an array fails the task.
        return callForList<model::RoomPreview>(
            {.name = "findAllRooms", .method = "GET", .path = "/rooms", .userAgent = userAgent});
    }

    /** The full record of one room. */
    One<model::Room> getRoomById(std::int64_t roomId, const Text& userAgent) const
    {
        // Id 7 requests /rooms/id/7.
        return callForOne<model::Room>({.name = "getRoomById",
                                        .method = "GET",
                                        .path = "/rooms/id/{roomId}",
                                        .userAgent = userAgent,
                                        .id = roomId});
    }

    /** The link to the package of one room. */
    One<model::ContentDownloadLink> downloadRoomData(std::int64_t roomId, const Text& userAgent) const
    {
        // Yields only the link; fetching the package is left to the caller.
        return callForOne<model::ContentDownloadLink>({.name = "downloadRoomData",
                                                       .method = "GET",
                                                       .path = "/rooms/id/{roomId}/download",
                                                       .userAgent = userAgent,
                                                       .id = roomId});
    }

    /** Uploads a new room. */
    One<model::RoomCreationResponse> addRoom(const Text& userAgent, const std::shared_ptr<model::Room>& room) const
    {
        // The raw pointer lasts long enough: `room` refers to the model during the call, and
        // callForText turns it into JSON before it returns.
        const auto* body = required(room.get(), "room", "RoomsApi->addRoom");
        return callForOne<model::RoomCreationResponse>(
            {.name = "addRoom", .method = "POST", .path = "/rooms", .userAgent = userAgent, .body = body});
    }

    /** Replaces the record of one room. */
    One<model::Room> updateRoom(std::int64_t roomId, const Text& userAgent,
                                const std::shared_ptr<model::Room>& room) const
    {
        // Comes first, so that a null room throws on the calling thread instead of failing a task.
        const auto* body = required(room.get(), "room", "RoomsApi->updateRoom");
        // The record is picked by `roomId` in the path, whatever the room itself holds.
        return callForOne<model::Room>({.name = "updateRoom",
                                        .method = "PUT",
                                        .path = "/rooms/id/{roomId}",
                                        .userAgent = userAgent,
                                        .id = roomId,
                                        .body = body});
    }
};

} // namespace org::openapitools::client::api
