#pragma once

#include "tools/factory/items/Recipes.h"

namespace ostrel::tools
{

/** Writes a catalogue as the product's installer would, with the spaces' descriptions enciphered by the content key in
    force. Files that it does not write are left alone. Throws std::runtime_error when a file cannot be written.
*/
void writeFactoryTree(const Catalogue& catalogue, const juce::File& root, double pictureDetail = 1.0);

} // namespace ostrel::tools
