#include "api/model/ReplyBounds.h"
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

/** The listings of 16 MB, the most that a reply may have, that cost the most: rooms, each of some 50 elements, and
    empty objects up to the bound on elements; then 5.3 million empty objects, which the bound refuses. As the product
    reads them, the bound first, and as it read them before, without one. Target: each within a second. */
Text makeCostlyListing(std::int64_t kind)
{
    if (kind == 0)
        return makeListing(11'000);

    // Each empty object counts for its brace and for the comma before it.
    const auto objects = kind == 1 ? static_cast<std::int64_t>(ReplyBounds::elements) / 2 - 1 : 5'300'000;
    std::string listing = "[";
    for (std::int64_t i = 0; i < objects; ++i)
        listing += i == 0 ? "{}" : ",{}";
    return toText(listing + "]");
}

template <bool isBounded>
void decodeCostlyListing(benchmark::State& state)
{
    const auto listing = makeCostlyListing(state.range());
    bool wasRead = false;

    for ([[maybe_unused]] const auto iteration : state)
    {
        try
        {
            if constexpr (isBounded)
                ReplyBounds::check(listing);

            Models<RoomPreview> rooms;
            wasRead = ModelBase::fromJson(web::json::value::parse(listing), rooms);
        }
        catch (const web::json::json_exception&)
        {
            wasRead = false;
        }
    }

    state.SetLabel(wasRead ? "read" : "refused");
    state.SetBytesProcessed(state.iterations() * std::ssize(listing));
}

BENCHMARK(decodeCostlyListing<true>)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeCostlyListing<false>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace org::openapitools::client::model
