#pragma once

#include "dsp/render/RenderBlock.h"

#include <array>
#include <optional>

namespace ostrel
{

/** The three blocks that a room is rendered from at one sample rate; null for each that is missing or damaged. */
struct RenderInputs
{
    /** Equal for equal files, however often they were read. */
    using Fingerprint = std::array<std::optional<std::uint32_t>, 3>;

    std::shared_ptr<const RenderBlock> direct;
    std::shared_ptr<const RenderBlock> diffuse;
    std::shared_ptr<const RenderBlock> decoder;

    /** A space can do without a direct part, but not without a diffuse one. */
    bool isPlayable() const noexcept { return decoder != nullptr && diffuse != nullptr && !diffuse->isSilent(); }

    bool hasDirectPart() const noexcept { return direct != nullptr && !direct->isSilent(); }

    Fingerprint getFingerprint() const noexcept
    {
        const auto crcOf = [](const auto& block) { return block ? std::optional(block->getCRC()) : std::nullopt; };
        return {crcOf(direct), crcOf(diffuse), crcOf(decoder)};
    }
};

} // namespace ostrel
