/*
 * Carries the number, name and roles of an account; User nests it as current_user.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The account that has signed in. */
struct User_current_user : ModelBase
{
    Field<std::int32_t> uid;
    // Roles are free texts and not an enum, so a role unknown to this code can still be held; the
    // list may be empty.
    Field<std::vector<Text>> roles;
    Field<Text> name;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&User_current_user::uid>("uid"),
            wire<&User_current_user::roles>("roles"),
            wire<&User_current_user::name>("name"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
