#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel
{
/** Any thread. Whether a DOCTYPE follows the document's declaration and the comments and instructions before it. */
bool holdsDoctype(std::string_view document);

/** Any thread. The document without its DOCTYPE, as the framework's parser may read it, with the entities that the
    DOCTYPE declares written out. Nothing outside the document is ever read: a DOCTYPE's external identifiers are only
    names. Nothing comes back for a DOCTYPE that declares anything but entities of plain text within MarkupLimits (an
    entity with an external identifier, a parameter entity, an entity whose text holds '&', '<' or '%'), that names
    another element than the root, or whose expansion is not plain markup within MarkupLimits. */
std::optional<std::string> writeWithoutDoctype(std::string_view document);
} // namespace ostrel
