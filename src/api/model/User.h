/*
 * Carries what a sign-in yields: the account, the tokens with their lifetime, and a set of links.
 * The account is a nested User_current_user with a table of its own, while the other members are
 * plain values listed directly in fields().
 */
#pragma once

#include "api/model/Field.h"
#include "api/model/User_current_user.h"

namespace org::openapitools::client::model
{

/** The reply to a sign-in. */
struct User : ModelBase
{
    // The pointer can be null, so test it before reading the uid, roles or name.
    Field<std::shared_ptr<User_current_user>> current_user;
    Field<Text> token;
    Field<Text> logout_token;
    Field<Text> crsf_token;
    // The wire name is in camel case, unlike expires_in in RefreshResponse.
    Field<std::int32_t> expiresIn;
    Field<Text> hrtf_training_link;
    Field<Text> account_link;
    Field<Text> privacy_link;
    Field<Text> online_guide_link;
    Field<Text> online_support_form;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&User::current_user>("current_user"),
            wire<&User::token>("token"),
            wire<&User::logout_token>("logout_token"),
            wire<&User::crsf_token>("crsf_token"),
            wire<&User::expiresIn>("expiresIn"),
            wire<&User::hrtf_training_link>("hrtf_training_link"),
            wire<&User::account_link>("account_link"),
            wire<&User::privacy_link>("privacy_link"),
            wire<&User::online_guide_link>("online_guide_link"),
            wire<&User::online_support_form>("online_support_form"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
