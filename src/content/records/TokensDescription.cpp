/*
 * Converts the sign-in record to and from a juce::var through one table of keys and members.
 * Reading and writing share that table, so a member missing from it would be lost when a record is
 * stored and loaded again.
 */
#include "content/records/TokensDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
using Tokens = TokensDescription;

const Field<Tokens> tokensFields[] = {
    {AccountKeys::loginSuccessful, &Tokens::loginSuccessful},
    {AccountKeys::token, &Tokens::token},
    {AccountKeys::logoutToken, &Tokens::logout_token},
    {AccountKeys::username, &Tokens::username},
    {AccountKeys::userId, &Tokens::user_id},
    {AccountKeys::hrttfTrainingLink, &Tokens::hrttfTrainingLink},
    {AccountKeys::accountLink, &Tokens::account_link},
    {AccountKeys::privacyLink, &Tokens::privacy_link},
    {AccountKeys::onlineGuideLink, &Tokens::online_guide_link},
    {AccountKeys::onlineSupportForm, &Tokens::online_support_form},
    {AccountKeys::timeStamp, &Tokens::timeStamp},
};
} // namespace

TokensDescription TokensDescription::fromVar(const juce::var& value)
{
    return readRecord(tokensFields, value);
}

juce::var TokensDescription::toVar() const
{
    // The bearer token and logout_token are in the table, so the result carries both.
    return SortedObject().set(tokensFields, *this).toVar();
}
} // namespace ostrel
