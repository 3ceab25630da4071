#pragma once

#include "content/VeridomeDCLoader.h"
#include "storage/Locations.h"
#include "storage/MessageLog.h"
#include "tests/content/items/TinyItems.h"

#include <gmock/gmock.h>

namespace ostrel::test
{

inline constexpr auto description = "Description.json";
/** The framework's arrays in a form that the matchers take. */
template <typename Array>
auto toVector(const Array& array)
{
    return std::vector(array.begin(), array.end());
}

/** The sandbox's two trees, and libraries on them. */
struct ContentTrees : testing::Test
{
    ContentTrees() { clearLogMessages(); }

    static juce::File user(const char* path) { return getUserRootFolder().getChildFile(path); }
    static juce::File factory(const char* path) { return getFactoryRootFolder().getChildFile(path); }

    /** A library as the next start of the program would have it. */
    static std::unique_ptr<VeridomeDCLoader> start()
    {
        auto library = std::make_unique<VeridomeDCLoader>();
        library->loadAllContent();
        return library;
    }

    template <typename Map>
    static std::vector<typename Map::key_type> getKeys(const Map& map)
    {
        std::vector<typename Map::key_type> keys;

        for (const auto& [key, value] : map)
            keys.push_back(key);

        return keys;
    }
};
} // namespace ostrel::test
