#pragma once

#include "platform/Files.h"

#include <juce_core/juce_core.h>

#include <string_view>

namespace ostrel
{
using platform::FileAccess;

/** Gives a file new content, so that a reader, a crash or a full disk meets the whole old file or the whole new one.

    The file's folder must exist. A failure leaves the old file as it was, and nothing beside it. Any thread.
*/
juce::Result writeFileAtomically(const juce::File& file, std::string_view bytes,
                                 FileAccess access = FileAccess::Default);

inline std::string_view asBytes(const juce::MemoryBlock& block) noexcept
{
    return {static_cast<const char*>(block.getData()), block.getSize()};
}
} // namespace ostrel
