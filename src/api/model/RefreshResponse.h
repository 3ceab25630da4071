/*
 * Carries the renewed token, its expiry figures and a set of links, each paired with its wire name
 * in fields(). User, the reply to a sign-in, has the same five link and form members under the
 * same names.
 */
#pragma once

#include "api/model/Field.h"

namespace org::openapitools::client::model
{

/** The reply to a token refresh. */
struct RefreshResponse : ModelBase
{
    Field<Text> token;
    Field<std::int64_t> expires;
    // User has a member for this purpose too, but its wire name is expiresIn, so the two replies
    // cannot share one table entry.
    Field<std::int64_t> expires_in;
    Field<Text> hrtf_training_link;
    Field<Text> account_link;
    Field<Text> privacy_link;
    Field<Text> online_guide_link;
    Field<Text> online_support_form;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&RefreshResponse::token>("token"),
            wire<&RefreshResponse::expires>("expires"),
            wire<&RefreshResponse::expires_in>("expires_in"),
            wire<&RefreshResponse::hrtf_training_link>("hrtf_training_link"),
            wire<&RefreshResponse::account_link>("account_link"),
            wire<&RefreshResponse::privacy_link>("privacy_link"),
            wire<&RefreshResponse::online_guide_link>("online_guide_link"),
            wire<&RefreshResponse::online_support_form>("online_support_form"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
