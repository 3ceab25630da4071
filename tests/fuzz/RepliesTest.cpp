/*
 * Damages backend replies and reads what still parses as each of the listed model types, so a
 * model also meets replies that were meant for another one. The callback given to runMutations
 * parses the text once, then readAs passes the value to readReply for one type after the other. A
 * case passes if nothing but the declared exceptions is thrown and no list holds a null element.
 * The values read are not compared with the seeds.
 */
#include "api/model/Ads.h"
#include "api/model/BinauralProfile.h"
#include "api/model/ContentDownloadLink.h"
#include "api/model/HeadphoneCompensation.h"
#include "api/model/HeadphoneCompensationsBundle.h"
#include "api/model/HeadphoneEmulation.h"
#include "api/model/HeadphoneEmulationPreview.h"
#include "api/model/News.h"
#include "api/model/RefreshResponse.h"
#include "api/model/Room.h"
#include "api/model/RoomPreview.h"
#include "api/model/SoftwareUpdate.h"
#include "api/model/StatusResponse.h"
#include "api/model/TrackResponse.h"
#include "api/model/User.h"
#include "api/model/UserLoginStatus.h"
#include "tests/fuzz/Mutator.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
namespace model = org::openapitools::client::model;

/** Reads a reply as the endpoints do, as one model and as a list of them, and writes what it got. Only the failures
    that the models declare may leave. */
template <typename Model>
void readReply(const web::json::value& json)
{
    // Only these two exception types count as a proper refusal. Another one, such as
    // std::out_of_range, is not caught here and travels on to the caller of the callback.
    try
    {
        auto one = std::make_shared<Model>();
        model::ModelBase::fromJson(json, one);
        // Writes the model back although fields may be absent or odd after a damaged reply. The
        // text is dropped: what counts is that writing does not fail in an undeclared way.
        one->toJson().serialize();

        if (json.is_array())
        {
            // The elements are pointers, so a list can have the right length and still hold a
            // null, which code walking over it would dereference.
            model::Models<Model> list;
            model::ModelBase::fromJson(json, list);
            for (const auto& element : list)
                ASSERT_NE(element, nullptr);
        }
    }
    catch (const std::invalid_argument&)
    {}
    catch (const web::json::json_exception&)
    {}
}

// The fold over the comma operator reads the types from left to right. Each readReply catches its
// own declared failures, so a type that refuses the value does not keep the next ones from being
// tried.
template <typename... Models>
void readAs(const web::json::value& json)
{
    (readReply<Models>(json), ...);
}

TEST(Mutations, BackendRepliesGiveModelsOrDeclaredFailures)
{
    // The seeds mix single objects with lists and include the shapes that are easily misread: IDs
    // such as 5000000001, which is above the 32-bit limit of 4294967295, an empty object, an empty
    // array between filled ones, and fractional and negative numbers.
    runMutations(
        {.reader = "reply",
         .seeds = {R"({"current_user":{"uid":42,"roles":["a"],"name":"c"},"token":"a","logout_token":"b","expiresIn":1,
                      "account_link":"e","privacy_link":"f"})",
                   R"([{"id":5000000001,"version":2,"compatibility":"2.0","coreContent":false,"autoDownload":true,
                      "available_versions":[1,2],"name":"b","roomSize":3,"reverb_length":1.25,"TileImage":"f",
                      "category":[{"cid":1},{"cid":4}],"tags":[{"name":"h"}],"created":3,"updated":4,"sort":-3}])",
                   R"({"id":5000000001,"info":{"reverb_length":0.5},"playbacksystems":[{"status":"public",
                      "DSPData":{"Nsh":3,"Fs":48000},"category":{"cid":1}}],"defaultPlaybackSystem":1,
                      "encoderMetadata":{"parent_id":2,"CONTROL":{"Date":"2024-05-01T12:00:00.25Z"},
                      "MIC":{"ArrayAngle":[[1,2],[],[3]]}},"photoUrls":["b"]})",
                   R"({"id":1,"version":2,"updated":1,"language":"en","ads":[{"splash":{"image":"a","link":"b"},
                      "skyscraper_left":{"link":"b"},"skyscraper_right":{}}]})",
                   R"([{"id":5000000001,"title":"a","subtitle":"b","text":"c","link":"d","link_text":"e"}])",
                   R"({"id":1,"name":"a","version":"2.1.0","description":"b","link":"c","updated":2})",
                   R"({"id":1,"version":2,"zipFileLink":"https://ostrel.example/a.zip","zipFileMD5":"b"})",
                   R"({"token":"a","expires":5000000001,"expires_in":5000000002,"status":1,"code":1,"message":"b"})"},
         .read = [](const std::string& bytes)
         {
             web::json::value json;
             try
             {
                 // Text that is no longer JSON ends the case here, as there is no value to give to
                 // a model.
                 json = web::json::value::parse(bytes);
             }
             catch (const web::json::json_exception&)
             {
                 return;
             }

             // A model is covered only if it stands in this list; a new one has to be added by
             // hand, ideally with a seed of its own shape.
             readAs<model::User, model::RoomPreview, model::Room, model::Ads, model::News, model::SoftwareUpdate,
                    model::ContentDownloadLink, model::RefreshResponse, model::UserLoginStatus, model::StatusResponse,
                    model::BinauralProfile, model::HeadphoneCompensation, model::HeadphoneCompensationsBundle,
                    model::HeadphoneEmulation, model::HeadphoneEmulationPreview, model::TrackResponse>(json);
         }});
}
} // namespace
} // namespace ostrel::test
