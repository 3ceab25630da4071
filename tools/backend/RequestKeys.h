#pragma once

#include "storage/JsonKeys.h"

namespace ostrel::tools
{
/** The keys of what the product sends the backend: the sign-in's body, and a usage event with its properties. */
const JsonKeys& getRequestKeys();
} // namespace ostrel::tools
