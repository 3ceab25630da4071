/*
 * Maps the spelling of a key to the identifier that stands for it, so that a reader can judge a
 * key without making an identifier from it. The constructor fills the table, find() looks a
 * spelling up in it, and product() holds the one table that all its callers share. The table owns
 * neither the identifiers nor their characters.
 */
#include "storage/JsonKeys.h"

#include "constants/RecordKeys.h"
#include "constants/StateKeys.h"

namespace ostrel
{
JsonKeys::JsonKeys(std::initializer_list<const juce::Identifier*> keys)
{
    // The map's key is a view of the identifier's own characters, not a copy, hence the lifetime
    // asked for. Of two identifiers spelt alike, emplace() keeps the first.
    for (const auto* key : keys)
        bySpelling.emplace(std::string_view(key->getCharPointer().getAddress()), key);
}

const juce::Identifier* JsonKeys::find(std::string_view spelling) const
{
    const auto found = bySpelling.find(spelling);
    return found == bySpelling.end() ? nullptr : found->second;
}

const JsonKeys& JsonKeys::product()
{
    namespace c = ContentDescriptorKeys;
    namespace p = CompensationPackageKeys;
    namespace r = RoomListKeys;
    namespace a = AdsKeys;
    namespace s = AccountKeys;
    namespace o = SettingsKeys;

    // Built once, on the first call, even if several threads arrive together. A key left out is no
    // error to parseJson(), which drops it with its value, so a new key must be added here to be
    // read.
    static const JsonKeys keys{
        // Descriptions of every kind, playback systems, news; apiResponse only so that it can be taken out again.
        &c::descriptionType, &c::id, &c::sort, &c::version, &c::name, &c::tooltip, &c::category, &c::tileImage,
        &c::previewDialogImage, &c::previewDialogText, &c::capturedBy, &c::binFileBaseName, &c::autoDownload,
        &c::zipFileLink, &c::apiResponse, &c::reverbLength, &c::defaultPlaybackSystem, &c::playbackSystemsJSONs,
        &c::imageName, &c::t60, &c::t60TargetPercent, &c::diffuseGainDb, &c::loudnessModelParams, &c::bigImage,
        &c::brand, &c::compensations, &c::binauralId, &c::isDefaultProfile, &c::isUserProfile, &c::title, &c::text,
        &c::subtitle, &c::imgName, &c::link, &c::linkText, &c::wasRead,
        // The list inside a compensation bundle.
        &p::id, &p::version, &p::name, &p::brand, &p::binFileBaseName,
        // The room equalisers and roominess inside the saved state.
        &r::id, &r::roomEQs, &r::eq, &r::eqOn, &r::roominessBundle, &r::roominess,
        // The ads.
        &a::id, &a::version, &a::lastAd, &a::ads, &a::splash, &a::skyLeft, &a::skyRight, &a::image, &a::url,
        // The stored sign-in.
        &s::loginSuccessful, &s::token, &s::logoutToken, &s::username, &s::userId, &s::hrttfTrainingLink,
        &s::accountLink, &s::privacyLink, &s::onlineGuideLink, &s::onlineSupportForm, &s::timeStamp,
        // The program's settings.
        &o::onboardShown, &o::newUpdateVersion, &o::newUpdateLink, &o::newUpdateSkipThisVersion, &o::sendUsageData,
        &o::privacyPopupShown, &o::zeroLatency};
    return keys;
}
} // namespace ostrel
