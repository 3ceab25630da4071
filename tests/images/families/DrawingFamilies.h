#pragma once

#include <string>
#include <vector>

namespace ostrel::test
{
/** One family of drawings as charting, mapping and drawing tools write them, made at the size at which the reader
    once refused it by a guess at what the framework would cost. */
struct DrawingFamily
{
    std::string name;

    /** The text of the drawing, with `share` of its shapes: 1 for the whole, less for builds that run slower. */
    std::string (*make)(double share);
};

/** Every family, each a drawing that the framework's parser alone reads and draws in well under 2 s. Any thread. */
const std::vector<DrawingFamily>& getDrawingFamilies();
} // namespace ostrel::test
