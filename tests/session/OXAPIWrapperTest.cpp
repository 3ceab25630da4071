/*
 * Checks OXAPIWrapper call by call against a scripted HTTPS backend: the requests it sends, and
 * the records it makes of the replies. A test scripts a reply for a path, calls the method, then
 * compares the result or the last request received. The wrapper keeps its sign-in between calls,
 * so the order within a test matters, and the bearer header of a fresh request shows the current
 * state. Malformed, oversized and late replies are covered beside the good ones.
 */
#include "session/OXAPIWrapper.h"

#include "tests/session/ScriptedBackend.h"
#include "tests/support/Waiting.h"

#include <future>

namespace ostrel::test
{
namespace
{

using testing::ElementsAre;
using testing::Field;

class Facade : public testing::Test
{
protected:
    /** The bearer header of a request made now. */
    std::optional<std::string> getBearerHeader()
    {
        // The status request serves only as a carrier for the header, so its result is dropped. It
        // also adds "/status" to the recorded paths.
        api.checkBackendStatus();
        return backend.getLastRequest().header("Authorization");
    }

    // Declared before the wrapper, so the backend is there when the wrapper is built and outlives
    // it.
    ScriptedBackend backend;
    OXAPIWrapper api{"VST3"};
};

TEST_F(Facade, NamesItselfAndItsSurroundingsInEveryRequest)
{
    // Set before a new wrapper is built, so that the language is taken from it: "de_DE.UTF-8" is
    // sent as "de".
    setVariable("LC_ALL", "de_DE.UTF-8");
    OXAPIWrapper("VST3").checkBackendStatus();
    // The whole header must match. Only the part after "Linux" is left open, since it depends on
    // the machine.
    EXPECT_THAT(backend.getLastRequest().header("User-Agent").value(),
                testing::MatchesRegex(R"(example\.ostrel\.Ambirex2/2\.0\.2 \(VST3; Unknown; Linux; [^;]*; de\))"));

    OXAPIWrapper("Standalone").getLatestNews();
    EXPECT_THAT(backend.getLastRequest().header("User-Agent").value(), testing::HasSubstr("(Standalone; Standalone; "));
}

TEST_F(Facade, IsOnlineWhenTheBackendOrAResolverAcceptsAConnection)
{
    // It has no replies to give, because the check needs no more than an accepted connection.
    const tools::HttpsServer resolver({});
    // Builds a new wrapper each time, after the variables are set. Both calls must agree for the
    // result to be true.
    const auto isOnlineWith = [&](const std::string& host, const std::string& resolvers)
    {
        setVariable("AMBIREX_BACKEND_HOST", host);
        setVariable("AMBIREX_RESOLVERS", resolvers);
        OXAPIWrapper wrapper("VST3");
        return wrapper.checkInternetConnection() && wrapper.isOnline();
    };

    EXPECT_TRUE(isOnlineWith("localhost:" + std::to_string(backend.server.getPort()), resolver.getHostAndPort()));
    EXPECT_FALSE(isOnlineWith(findDeadAddress(), findDeadAddress()));
    EXPECT_FALSE(isOnlineWith("", resolver.getHostAndPort()));
    // Covers the three cases above: no resolver is asked when the backend accepts, the second case
    // names only a dead one, and an empty host counts as offline without asking.
    EXPECT_EQ(resolver.getConnectionCount(), 0);

    // The resolvers form a list separated by commas, and a dead first entry does not end the
    // search.
    EXPECT_TRUE(isOnlineWith(findDeadAddress(), findDeadAddress() + "," + resolver.getHostAndPort()));
    // The backend accepted a connection in the first case, yet it received no request: the check
    // connects and sends nothing.
    EXPECT_TRUE(backend.server.getRequests().empty());
}

TEST_F(Facade, TheBackendIsInServiceOnlyWhileItHasNothingToSay)
{
    // The order matters. The last case follows a failure, so it also shows that an empty message
    // clears the text left from before.
    const std::pair<HttpReply, const char*> cases[] = {
        {HttpReply::json(R"({"code":7})"), ""},
        {HttpReply::json(R"({"message":"Back at noon"})"), "Back at noon"},
        {HttpReply::empty(503), "error calling statusMessage: Service Unavailable"},
        {HttpReply::json(R"({"message":""})"), ""},
    };

    for (const auto& [reply, expected] : cases)
    {
        backend.answer("/status", reply);
        juce::String text;
        // An empty expected text means in service, so both results follow from that column.
        EXPECT_EQ(api.checkBackendStatus(), *expected == '\0');
        EXPECT_EQ(api.getInfoText(text), *expected == '\0');
        EXPECT_EQ(text, expected);
    }
}

TEST_F(Facade, TheBearerHeaderFollowsTheSignIn)
{
    EXPECT_EQ(getBearerHeader(), std::nullopt);
    EXPECT_FALSE(api.checkLoginStatus() || api.refreshTokens());
    // Without a token neither call reaches the backend. The one path recorded comes from the
    // header check above.
    EXPECT_THAT(backend.getPaths(), ElementsAre("/status"));

    // The links test the allowed schemes: http and https pass in either case of letters, and the
    // file link becomes empty.
    backend.answer("/user/login", R"({"current_user":{"uid":42},"token":"first","logout_token":"bye",
        "hrtf_training_link":"https://a.example/1","account_link":"http://a.example/2",
        "privacy_link":"file:///etc/passwd","online_guide_link":"HTTPS://a.example/4",
        "online_support_form":"https://a.example/5"})");
    auto signIn = api.userLogin(juce::String::fromUTF8("zoë"), "p\"w");
    // The keys come in alphabetical order, and the quote in the password is escaped.
    EXPECT_EQ(backend.getLastRequest().body, R"({"password":"p\"w","username":"zoë"})");
    EXPECT_EQ(getBearerHeader(), "Bearer first");
    EXPECT_TRUE(signIn.loginSuccessful && api.isLoginStillValidOffline());
    EXPECT_EQ(signIn.user_id, 42);
    EXPECT_THAT((std::array{signIn.username.toStdString(), signIn.logout_token.toStdString()}),
                ElementsAre("zoë", "bye"));
    EXPECT_THAT(
        (std::array{signIn.hrttfTrainingLink, signIn.account_link, signIn.privacy_link, signIn.online_guide_link,
                    signIn.online_support_form}),
        ElementsAre("https://a.example/1", "http://a.example/2", "", "HTTPS://a.example/4", "https://a.example/5"));

    backend.answer("/user/refresh", R"({"account_link":"https://a.example/6"})");
    // A reply without a token fails as a whole, and the old token stays in use.
    EXPECT_FALSE(api.refreshTokens());
    EXPECT_EQ(getBearerHeader(), "Bearer first");

    backend.answer("/user/refresh", R"({"token":"second","account_link":"https://a.example/6"})");
    EXPECT_TRUE(api.refreshTokens());
    EXPECT_EQ(getBearerHeader(), "Bearer second");
    signIn = api.getTokens();
    // A refresh replaces the links as a set, so the one missing from the reply becomes empty. The
    // logout token is kept, because signing out still needs it.
    EXPECT_THAT((std::array{signIn.logout_token, signIn.hrttfTrainingLink, signIn.account_link}),
                ElementsAre("bye", "", "https://a.example/6"));

    api.clearTokens();
    backend.answer("/user/logout", HttpReply::empty(204));
    // The wrapper has already forgotten the tokens, so the logout must use the ones passed in, as
    // its header shows.
    EXPECT_TRUE(api.userLogout(signIn));
    EXPECT_EQ(backend.getLastRequest().header("Authorization"), "Bearer second");
    EXPECT_EQ(getBearerHeader(), std::nullopt);
}

TEST_F(Facade, ASignInWithoutTokenOrUserFailsAndEndsTheOneBefore)
{
    // In turn: a refusal, no token, a token that is a number, one whose line break would start a
    // header of its own, no user, and text that is not JSON.
    for (const auto& reply : {HttpReply::empty(401), HttpReply::json(R"({"current_user":{"uid":1}})"),
                              HttpReply::json(R"({"current_user":{"uid":1},"token":7})"),
                              HttpReply::json(R"({"current_user":{"uid":1},"token":"a\r\nCookie: b"})"),
                              HttpReply::json(R"({"current_user":null,"token":"a"})"), HttpReply::json("[")})
    {
        // Each case starts signed in, so that the failure can be seen to end that state.
        api.setTokens({.loginSuccessful = true, .token = "old"});
        backend.answer("/user/login", reply);

        EXPECT_FALSE(api.userLogin("user", "password").loginSuccessful) << reply.body;
        EXPECT_FALSE(api.hasToken());
        // The header is still sent, with no token after the word. After clearTokens it is absent
        // altogether.
        EXPECT_EQ(getBearerHeader(), "Bearer");
    }
}

TEST_F(Facade, ARefreshThatArrivesAfterTheSignOutDoesNotSignInAgain)
{
    api.setTokens({.token = "old"});
    backend.answer("/user/refresh", HttpReply::json(R"({"token":"new"})").delivered(Delivery::stall));

    auto refreshed = std::async(std::launch::async, [this] { return api.refreshTokens(); });
    // The refresh must be on its way before the tokens are cleared; otherwise it would find no
    // token and the late reply would never be tested.
    EXPECT_TRUE(waitUntil([this] { return backend.wasAsked("/user/refresh"); }));
    api.clearTokens();
    backend.server.releaseStalls();

    // The reply did carry a token, but the sign-in it belonged to had ended, so the call fails.
    EXPECT_FALSE(refreshed.get());
    EXPECT_FALSE(api.hasToken());
}

TEST_F(Facade, ASignInHoldsOfflineForLessThanTwentyEightDays)
{
    const juce::Time now(2026, 2, 29, 12, 0, 0, 0, false); // The 29th of March, in UTC.
    // 28 days before now is the 1st of March at 12:00 UTC, which is 13:00 at +01:00. One
    // millisecond later still holds and the exact moment does not. A stamp in the future holds;
    // without a token or a readable stamp nothing does.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a", "2026-03-01T13:00:00.001+01:00", true},
        {"a", "2026-03-01T13:00:00.000+01:00", false},
        {"a", "2027-01-01T00:00:00.000Z", true},
        {"", "2026-03-29T11:00:00.000Z", false},
        {"a", "", false},
        {"a", "yesterday", false},
    };

    for (const auto& [token, timeStamp, isValid] : cases)
    {
        api.setTokens({.token = token, .timeStamp = timeStamp});
        EXPECT_EQ(api.isLoginStillValidOffline(now), isValid) << timeStamp;
    }
}

TEST_F(Facade, TurnsListingsIntoPreviewRecords)
{
    // The first element is complete and the second has unusable values. The literal is split
    // because a raw string would not turn \xc3 into a byte; alone, that byte is not valid UTF-8.
    const auto listing = R"([{"id":5000000000,"version":4294967298,"sort":-3,"name":"Büro","summary":"a",
        "description":"b","TileImage":"https://c.example/t","previewImageLarge":"https://c.example/l",
        "PreviewImage":"https://c.example/p","BigImage":"https://c.example/b","author_name":"c","reverb_length":1.5,
        "category":[{"cid":1},null,{"cid":4}],"tags":[{"id":8}],"autoDownload":true},
        {"id":2,"reverb_length":"long","TileImage":"ftp://c.example/t","name":")"
                         "\xc3"
                         R"("}])";
    backend.answer("/rooms", listing);
    backend.answer("/headphoneEmulations", listing);
    const auto spaces = api.getRoomPreviews().value();
    const auto headphones = api.getHeadphonesPreviews().value();

    // Both kinds are cut down to the base they share, since these fields are converted alike.
    for (const ListedItemDescription& item :
         {ListedItemDescription(spaces.at(0)), ListedItemDescription(headphones.at(0))})
    {
        // The id keeps its 64 bits, while the version is cut to 32: 4294967298 is 2^32 + 2 and
        // becomes 2. The categories 1 and 4 combine to 5, and the null between them is skipped.
        EXPECT_THAT((std::array<juce::int64, 6>{item.ID, item.Version, item.Sort, item.Category, item.DescriptionType,
                                                item.autoDownload}),
                    ElementsAre(5000000000, 2, -3, 5, 1, 1));
        EXPECT_EQ(item.Name.toStdString(), "Büro");
        // The dialog picture comes from "previewImageLarge", not from "PreviewImage".
        EXPECT_THAT((std::array{item.Tooltip, item.PreviewDialogText, item.CapturedBy, item.TileImage,
                                item.PreviewDialogImage}),
                    ElementsAre("a", "b", "c", "https://c.example/t", "https://c.example/l"));
    }

    EXPECT_EQ(spaces.at(0).ReverbLength, 1.5f);
    // The listing does give a "BigImage", but it is not taken over.
    EXPECT_EQ(headphones.at(0).BigImage, "");
    EXPECT_EQ(headphones.at(0).BinFileBaseName, "ZER_UDA");
    // Bad values cost only their own fields: a text for a number gives 0, and the ftp link and the
    // broken name become empty. The element itself stays in the list.
    EXPECT_EQ(spaces.at(1).ReverbLength, 0.0f);
    EXPECT_EQ(spaces.at(1).Name + spaces.at(1).TileImage, "");

    backend.answer("/rooms", "[]");
    // An empty list is a valid answer and differs from a reply that is no list, which gives no
    // value.
    EXPECT_THAT(api.getRoomPreviews(), testing::Optional(testing::IsEmpty()));
    backend.answer("/rooms", "{}");
    EXPECT_FALSE(api.getRoomPreviews().has_value());
}

TEST_F(Facade, AListingOfMillionsOfElementsFailsBeforeAnythingIsBuiltFromIt)
{
    // Puts a comma after each element and then turns the last one into the bracket, so repeat("1",
    // 3) gives "[1,1,1]". The count must be at least 1, or the opening bracket would be
    // overwritten.
    const auto repeat = [](const std::string& element, int count)
    {
        std::string listing = "[";
        listing.reserve(static_cast<std::size_t>(count) * (element.size() + 1) + 2);
        for (int i = 0; i < count; ++i)
            (listing += element) += ',';
        listing.back() = ']';
        return listing;
    };

    // Each within the 16 MB that a reply may have; cpprestsdk's values of either took gigabytes.
    for (const auto& listing : {repeat("{}", 5'300'000), repeat("1", 8'000'000)})
    {
        backend.answer("/rooms", HttpReply::json(listing));
        // Prints the length on failure, not the text, which would fill the log.
        EXPECT_FALSE(api.getRoomPreviews().has_value()) << listing.size();
    }

    // The same helper with fewer elements succeeds, so the refusals above come from the amount and
    // not from the form.
    backend.answer("/rooms", HttpReply::json(repeat(R"({"id":1})", 1'000)));
    EXPECT_EQ(api.getRoomPreviews().value().size(), 1'000);
}

TEST_F(Facade, AsksForTheLinksOfSpacesAndHeadphonesOnly)
{
    backend.answer("/rooms/id/7/download", R"({"zipFileLink":"https://c.example/a%2Bb.zip?sig=x%3D"})");
    backend.answer("/headphoneEmulations/id/7/download", R"({"zipFileLink":"file:///etc/a.zip"})");

    // The link is passed on with its percent escapes untouched; decoding them would change the
    // address.
    EXPECT_EQ(api.getFullFileDownloadLink(7, eDCType::Spaces), "https://c.example/a%2Bb.zip?sig=x%3D");
    EXPECT_EQ(api.getFullFileDownloadLink(7, eDCType::Headphones), "");
    // For a kind other than these two the link is empty and no request is made, which the paths
    // below confirm.
    EXPECT_EQ(api.getFullFileDownloadLink(7, eDCType::BinauralProfiles), "");
    EXPECT_THAT(backend.getPaths(), ElementsAre("/rooms/id/7/download", "/headphoneEmulations/id/7/download"));
}

TEST_F(Facade, ConvertsProfilesCompensationsNewsAdsAndTheUpdate)
{
    backend.answer("/binauralprofiles", R"([{"id":1,"isDefaultProfile":true},{"id":2},{"id":3,"isUserProfile":true,
        "binauralId":4,"version":5,"name":"a","binFileBaseName":"b","zipFileLink":"https://c.example/p.zip"}])");
    const auto profiles = api.getBinauralProfiles().value();
    // The second profile is neither the default nor the user's own, so it is left out.
    ASSERT_THAT(profiles,
                ElementsAre(Field(&BinauralProfileDescription::ID, 1), Field(&BinauralProfileDescription::ID, 3)));
    // The matcher lists the fields in the order of their declaration, so adding or moving a field
    // means changing this line too.
    EXPECT_THAT(profiles[1], testing::FieldsAre(3, 4, 5, "a", "b", "https://c.example/p.zip", false, true, testing::_));

    backend.answer("/compensationsbundle", R"([{"id":1,"version":2,"name":"a","zipFileLink":"https://c.example/b.zip"},
        {"id":3,"version":9}])");
    // Only the first element of the list is used. An empty list, as tested next, gives no value.
    EXPECT_THAT(api.getHeadphoneCompensationsBundle().value(),
                testing::FieldsAre(1, 2, "a", "https://c.example/b.zip", testing::IsEmpty()));
    backend.answer("/compensationsbundle", "[]");
    EXPECT_FALSE(api.getHeadphoneCompensationsBundle().has_value());

    backend.answer("/compensations", R"([{"id":1,"version":2,"name":"a","binFileBaseName":"b"}])");
    EXPECT_THAT(api.getHeadphoneCompensations().value().at(0), testing::FieldsAre(1, 2, "a", "", "b", testing::_, ""));

    backend.answer("/news", R"({"id":5,"title":"a","text":"b","subtitle":"c","photoUrls":"https://c.example/n.jpg",
        "link":"javascript:run","link_text":"d"})");
    // The script link becomes empty, while the rest of the news is kept.
    EXPECT_THAT(api.getLatestNews().value(),
                testing::FieldsAre(5, "a", "b", "c", "https://c.example/n.jpg", "", "d", true));

    backend.answer("/ads", R"({"ads":[{"id":2,"skyscraper_right":{"image":"https://c.example/r.jpg"}}]})");
    // The ads are looked up by the id from the reply, here 2.
    EXPECT_EQ(api.updateAds().value().ads.at(2).sky_right.img, "https://c.example/r.jpg");

    backend.answer("/update/software", R"({"version":"2.1.0","link":"https://c.example/get","description":"a"})");
    EXPECT_THAT(api.checkSoftwareUpdate().value(),
                testing::FieldsAre(VersionNumber("2.1.0.0"), "https://c.example/get", "a"));
}

TEST_F(Facade, SendsTrackingEventsInTheBackendsFormat)
{
    SpaceContentDescription space;
    // This is 2^32 + 7. The event below carries 7, the lower 32 bits.
    space.ID = 4294967303;
    space.Name = "Hall";

    api.sendLogInTrackEventSync(42);
    api.sendLogOutTrackEventSync(42);
    api.sendSelectContentTrackEventSync(space, 42);
    // The event names the profile by binauralId, 2, and not by ID.
    api.sendSelectContentTrackEventSync(BinauralProfileDescription{.ID = 1, .binauralId = 2, .Name = "Mine"}, 42);
    api.sendSelectContentTrackEventSync(AdsDescription{}, 42);
    // Of the two empty descriptions only one leads to a request, without any content fields, so
    // the seven calls give six bodies.
    api.sendSelectContentTrackEventSync(NewsDescription{}, 42);
    // The two durations go out as text, in the order session and then bypass.
    api.sendSessionLegnthEventSync(42, 3600, 120);

    const auto body = [](const char* text) { return Field(&HttpRequest::body, text); };
    EXPECT_THAT(backend.server.getRequests(),
                ElementsAre(body(R"({"event_type":"login","user_id":42})"),
                            body(R"({"event_type":"logout","user_id":42})"),
                            body(R"({"content_id":7,"content_name":"Hall","content_type":"room",)"
                                 R"("event_type":"select_content","user_id":42})"),
                            body(R"({"content_id":2,"content_name":"Mine","content_type":"binauralprofile",)"
                                 R"("event_type":"select_content","user_id":42})"),
                            body(R"({"event_type":"select_content","user_id":42})"),
                            body(R"({"content_type":"application","event_attributes":[{"name":"session_duration",)"
                                 R"("value":"3600"},{"name":"bypass_duration","value":"120"}],"event_type":"timer",)"
                                 R"("user_id":42})")));
}

} // namespace
} // namespace ostrel::test
