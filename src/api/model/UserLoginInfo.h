/*
 * Carries the two texts that a sign-in sends, which fields() lists for ModelBase under the names
 * username and password.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The body of a sign-in. */
struct UserLoginInfo : ModelBase
{
    Field<Text> username;
    Field<Text> password;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&UserLoginInfo::username>("username"),
            wire<&UserLoginInfo::password>("password"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
