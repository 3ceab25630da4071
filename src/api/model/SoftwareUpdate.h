/*
 * Describes a release by its name, version, description and link, with fields() giving each member
 * its wire name.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The latest release of the software. */
struct SoftwareUpdate : ModelBase
{
    Field<std::int32_t> id;
    Field<Text> name;
    // A text here, though the rooms and playback systems have numeric versions. Comparing as text
    // misorders releases: "1.10" sorts before "1.9", because the character 1 comes before 9.
    Field<Text> version;
    Field<Text> description;
    Field<Text> link;
    Field<std::int32_t> updated;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&SoftwareUpdate::id>("id"),           wire<&SoftwareUpdate::name>("name"),
            wire<&SoftwareUpdate::version>("version"), wire<&SoftwareUpdate::description>("description"),
            wire<&SoftwareUpdate::link>("link"),       wire<&SoftwareUpdate::updated>("updated"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
