/*
 * Finds an embedded resource by walking the table up to the first exact match.
 */
#include "images/EmbeddedResources.h"

#include <string_view>

namespace ostrel
{

const char* getNamedResource(const char* name, int& size) noexcept
{
    // A string_view must not be built from null.
    const std::string_view wanted = name != nullptr ? name : "";

    for (const auto& resource : getEmbeddedResources())
    {
        if (resource.name == wanted)
        {
            size = resource.size;
            return resource.data;
        }
    }

    size = 0;
    return nullptr;
}

} // namespace ostrel
