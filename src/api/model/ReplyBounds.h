#pragma once

#include <cpprest/json.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace org::openapitools::client::model
{
/** What one reply of the backend may hold before cpprestsdk builds its values from it, which cost some 100 bytes for
    each element, however small it is written. A listing of 1,000 rooms holds some 60,000 elements. */
struct ReplyBounds
{
    /** Openings of objects and arrays, and commas, outside strings: about the values, members included, and containers
        in all. 500,000 empty objects take cpprestsdk 0.4 s and some 100 MB. */
    static constexpr std::size_t elements = 1'000'000;

    /** Throws web::json::json_exception, as for a reply that is no JSON, before anything is built, for a text of more
     * elements. One pass, any thread. */
    static void check(std::string_view text);

    /** The reply's value, after check(), with each lone surrogate read as U+FFFD as every reader of JSON in the
        product reads it (storage/JsonSurrogates.h). Throws web::json::json_exception for what is no JSON. */
    static web::json::value parse(const std::string& text);
};
} // namespace org::openapitools::client::model
