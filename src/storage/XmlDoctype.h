#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ostrel
{
/** Any thread. The document in the pieces that expat is given, one after another: views of the document that leave out
    the external identifier of its DOCTYPE, if it has one. Nothing that a DOCTYPE names is ever read, so an entity that
    only such a DTD could declare is refused as an undeclared one, and a public identifier may come without the system
    one that some files leave out. Nothing comes back for a DOCTYPE that is cut short or whose internal subset refers to
    or declares a parameter entity; expat refuses the rest of what a DOCTYPE must not hold. */
std::optional<std::vector<std::string_view>> splitAtDoctype(std::string_view document);
} // namespace ostrel
