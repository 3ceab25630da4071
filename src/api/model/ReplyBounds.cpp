#include "api/model/ReplyBounds.h"

#include "storage/JsonSurrogates.h"

#include <cpprest/json.h>

namespace org::openapitools::client::model
{
void ReplyBounds::check(std::string_view text)
{
    // Every element but the first opens a container or follows a comma outside a string.
    std::size_t elements = 1;
    bool inString = false;

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char character = text[i];

        if (inString)
        {
            if (character == '\\')
                ++i;
            else if (character == '"')
                inString = false;
        }
        else if (character == '"')
        {
            inString = true;
        }
        else if (character == ',' || character == '{' || character == '[')
        {
            if (++elements > ReplyBounds::elements)
                throw web::json::json_exception("The reply holds too many elements");
        }
    }
}

web::json::value ReplyBounds::parse(const std::string& text)
{
    check(text);
    if (!ostrel::JsonSurrogates::holdsLone(text))
        return web::json::value::parse(text);

    // cpprestsdk would refuse a lone high surrogate with an error of another kind, and keep a low one.
    auto mended = text;
    ostrel::JsonSurrogates::replaceLone(mended);
    return web::json::value::parse(mended);
}
} // namespace org::openapitools::client::model
