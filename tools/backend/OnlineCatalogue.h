#pragma once

#include "tools/factory/items/Recipes.h"

namespace ostrel::tools
{

/** The factory's items and a few more. */
Catalogue getOnlineCatalogue();

/** Makes an item its own next version, which sounds different. An unknown id changes nothing. */
void reviseItem(Catalogue& catalogue, int id);

} // namespace ostrel::tools
