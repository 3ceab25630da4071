#pragma once

#include "tools/factory/items/Recipes.h"

namespace ostrel::tools
{

/** The content that ships with the product. */
Catalogue getFactoryCatalogue();

} // namespace ostrel::tools
