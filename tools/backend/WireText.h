#pragma once

#include "storage/Json.h"

#include <string>

namespace ostrel::tools
{

/** Literal JSON in which each "$" is replaced by the next value, written as JSON. */
inline std::string fillIn(std::string_view pattern, std::initializer_list<juce::var> values)
{
    std::string text;
    for (const auto& value : values)
    {
        const auto mark = pattern.find('$');
        text.append(pattern.substr(0, mark)).append(toJsonText(value, JsonLayout::OneLine).toStdString());
        pattern.remove_prefix(mark + 1);
    }
    return text.append(pattern);
}

} // namespace ostrel::tools
