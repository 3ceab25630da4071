#include "api/model/RoomPreview.h"

#include <benchmark/benchmark.h>

namespace org::openapitools::client::model
{
namespace
{

Text makeListing(std::int64_t rooms)
{
    const std::string description(400, 'd');
    std::string listing;

    for (std::int64_t id = 1; id <= rooms; ++id)
        listing += (id == 1 ? "[" : ",") + (R"({"id":)" + std::to_string(id)) + R"(,"description":")" + description +
                   R"(","version":3,"compatibility":"2.0.0","coreContent":false,"autoDownload":true,
            "available_versions":[1,2,3],"name":"Mastering Room","summary":"A quiet room with a long table",
            "roomSize":120,"reverb_length":0.35,"previewImageLarge":"https://content.ostrel.example/rooms/large.jpg",
            "TileImage":"https://content.ostrel.example/rooms/tile.jpg",
            "PreviewImage":"https://content.ostrel.example/rooms/preview.jpg",
            "category":[{"id":1,"name":"Studio","cid":1},{"id":3,"name":"Living room","cid":4}],
            "tags":[{"id":7,"name":"dry"},{"id":8,"name":"wide"}],"created":1700000000,"updated":1710000000,
            "author_id":12,"author_name":"OSTREL","sort":5})";

    return toText(listing + "]");
}

/** From the text of the reply to the models. Target: under 100 ms for 1,000 rooms. */
void decodeRoomListing(benchmark::State& state)
{
    const auto listing = makeListing(state.range());

    for ([[maybe_unused]] const auto iteration : state)
    {
        Models<RoomPreview> rooms;

        if (!ModelBase::fromJson(web::json::value::parse(listing), rooms) || std::ssize(rooms) != state.range())
            state.SkipWithError("The listing was not decoded");
    }

    state.SetBytesProcessed(state.iterations() * std::ssize(listing));
}

BENCHMARK(decodeRoomListing)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace org::openapitools::client::model
