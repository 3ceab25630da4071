#pragma once

#include <span>

namespace ostrel
{

/** A font, picture or decoder block inside the executable. Its bytes are read-only and live as long as the program. */
struct EmbeddedResource
{
    /** The file's name without "@" and "-", and with "_" for "." and " ". */
    const char* name;
    const char* data;
    int size;
};

/** Any thread. Every resource, in the order of the table in resources/CMakeLists.txt. */
std::span<const EmbeddedResource> getEmbeddedResources() noexcept;

/** Any thread. The bytes of the resource of exactly that name; null and a size of 0 for any other name or none. */
const char* getNamedResource(const char* name, int& size) noexcept;

} // namespace ostrel
