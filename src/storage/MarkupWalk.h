#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{
/** The entities that a document's DOCTYPE declares: name and plain text. */
using DeclaredEntities = std::map<std::string, std::string, std::less<>>;

/** Any thread. Whether the text is plain, well-formed markup within MarkupLimits, walked without recursion before the
    framework's parser does so with it. That parser carries on after malformed markup, in ways that could hide depth
    from a simple count of tags, so all else is refused: a DOCTYPE too, and a reference to an entity that the
    framework does not know by itself. */
bool isPlainMarkup(std::string_view text);

/** Any thread. The text with each reference to one of the entities, in a value or between tags, replaced by the
    entity's text, in which quotes become references. Nothing where the text is not plain markup but for those
    references, or where they would add more than MarkupLimits::expansionBytes. */
std::optional<std::string> expandEntities(std::string_view text, const DeclaredEntities& entities);
} // namespace ostrel
