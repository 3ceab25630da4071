/*
 * Takes the API models from JSON to objects and back, and through multipart bodies. A table pairs
 * a factory for each model with a JSON text, and the first two tests run every row through reading
 * and writing. Later tests feed single models wrong types, repeated readings, broken text and
 * unknown enumeration values. Results are mostly compared as serialised JSON, which shows both the
 * values and which fields are set. The Multipart tests fix the exact bytes of a body and what is
 * read back from its parts.
 */
#include "api/model/Ads.h"
#include "api/model/BinauralProfile.h"
#include "api/model/ContentDownloadLink.h"
#include "api/model/HeadphoneCompensation.h"
#include "api/model/HeadphoneCompensationsBundle.h"
#include "api/model/HeadphoneEmulation.h"
#include "api/model/News.h"
#include "api/model/RefreshRequest.h"
#include "api/model/RefreshResponse.h"
#include "api/model/Room.h"
#include "api/model/RoomCreationResponse.h"
#include "api/model/SoftwareUpdate.h"
#include "api/model/StatusResponse.h"
#include "api/model/TrackEvent.h"
#include "api/model/TrackResponse.h"
#include "api/model/User.h"
#include "api/model/UserLoginInfo.h"
#include "api/model/UserLoginStatus.h"

#include "tests/support/LoneSurrogates.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace org::openapitools::client::model
{
namespace
{

using Json = web::json::value;
using Factory = std::shared_ptr<ModelBase> (*)();

// Each instantiation is a plain function whose address fits Factory, so a table can hold a model's
// type as a value.
template <typename T>
std::shared_ptr<ModelBase> make()
{
    return std::make_shared<T>();
}

std::string bytesOf(const IHttpBody& body)
{
    std::ostringstream bytes;
    body.writeTo(bytes);
    return bytes.str();
}

struct Specimen
{
    Factory create;
    const char* json;
};

// Every key of every model. Members of 64 bits hold more than 32, and no two members of a model hold the same number.
const Specimen specimens[] = {
    {make<UserLoginInfo>, R"({"username":"zoë","password":"p\"\\\n"})"},
    {make<User>, R"({"current_user":{"uid":42},"token":"a","logout_token":"b","crsf_token":"c","expiresIn":1,
        "hrtf_training_link":"d","account_link":"e","privacy_link":"f","online_guide_link":"g",
        "online_support_form":"h"})"},
    {make<User_current_user>, R"({"uid":-1,"roles":["a","b"],"name":"c"})"},
    {make<RefreshRequest>, R"({"token":"a"})"},
    {make<RefreshResponse>, R"({"token":"a","expires":5000000001,"expires_in":5000000002,"hrtf_training_link":"b",
        "account_link":"c","privacy_link":"d","online_guide_link":"e","online_support_form":"f"})"},
    {make<UserLoginStatus>, R"({"status":1})"},
    {make<StatusResponse>, R"({"code":1,"type":"a","message":"b"})"},
    {make<Category>, R"({"id":5000000001,"name":"a","cid":4})"},
    {make<Tag>, R"({"id":9223372036854775807,"name":"a"})"},
    {make<RoomPreview>, R"({"id":5000000001,"version":5000000002,"compatibility":"a","coreContent":false,
        "autoDownload":true,"available_versions":[1,2],"name":"b","description":"c","summary":"d",
        "roomSize":5000000003,"reverb_length":1.25,"previewImageLarge":"e","TileImage":"f","PreviewImage":"g",
        "category":[{"cid":1},{"cid":4}],"tags":[{"name":"h"}],"created":3,"updated":4,"author_id":5,
        "author_name":"i","sort":-3})"},
    {make<Room>, R"({"id":5000000001,"info":{"reverb_length":0.5},"roomRecording":"a",
        "playbacksystems":[{"status":"public"}],"defaultPlaybackSystem":1,"encoderMetadata":{"parent_id":2},
        "photoUrls":["b"],"processed_at":3,"processed_status":4,"processed_at_estimate":5})"},
    {make<HeadphoneEmulationPreview>, R"({"id":5000000001,"version":5000000002,"compatibility":"a","coreContent":true,
        "autoDownload":false,"available_versions":[],"name":"b","description":"c","summary":"d",
        "previewImageLarge":"e","TileImage":"f","PreviewImage":"g","BigImage":"h","category":[{"cid":2}],
        "tags":[{"id":1}],"created":3,"updated":4,"author_id":5,"author_name":"i","sort":6})"},
    {make<HeadphoneEmulation>, R"({"id":5000000001,"info":{"BigImage":"a"},"BigImage":"b","binFileBaseName":"c"})"},
    {make<ContentDownloadLink>, R"({"id":1,"version":2,"zipFileLink":"a","zipFileMD5":"b"})"},
    {make<BinauralProfile>, R"({"id":5000000001,"binauralId":5000000002,"version":5000000003,"name":"a",
        "zipFileLink":"b","zipFileMD5":"c","binFileBaseName":"d","isDefaultProfile":true,"isUserProfile":false})"},
    {make<HeadphoneCompensationsBundle>,
     R"({"id":5000000001,"version":5000000002,"name":"a","zipFileLink":"b","zipFileMD5":"c"})"},
    {make<HeadphoneCompensation>, R"({"id":5000000001,"version":5000000002,"isUserProfile":true,"name":"a",
        "binFileBaseName":"b","zipFileLink":"c","zipFileMD5":"d"})"},
    {make<News>, R"({"id":5000000001,"title":"a","subtitle":"b","text":"c","link":"d","link_text":"e",
        "photoUrls":"f","previewImage":"g"})"},
    {make<TrackEvent_event_attributes_inner>, R"({"name":"a","value":""})"},
    {make<TrackEvent>, R"({"event_type":"select_content","content_type":"compensations","content_name":"a",
        "content_id":1,"event_attributes":[{"name":"b","value":"c"}],"user_id":2,"cookie":"d"})"},
    {make<TrackResponse>, R"({"cookie":"a","message":"b"})"},
    {make<AdItem>, R"({"link":"a","link_text":"b","image":"c"})"},
    {make<AdBundle>, R"({"id":5000000001,"version":5000000002,"updated":1,"splash":{"image":"a"},
        "skyscraper_left":{"link":"b"},"skyscraper_right":{}})"},
    {make<Ads>, R"({"id":5000000001,"version":5000000002,"updated":1,"language":"a","ads":[{"splash":{}}]})"},
    {make<SoftwareUpdate>, R"({"id":1,"name":"a","version":"2.1.0","description":"b","link":"c","updated":2})"},
    {make<RoomCreationResponse>, R"({"code":1,"id":2,"eta":3,"message":"a","link":"b"})"},
    {make<Playbacksystem>, R"({"id":5000000001,"version":5000000002,"room":5000000003,"room_version":5000000004,
        "name":"a","description":"b","summary":"c","category":{"cid":1},"photoUrls":["d"],"ImageName":"e",
        "DSPData":{"Nsh":3},"binFileBaseName":"f","created":4,"updated":5,"author_id":6,"author_name":"g",
        "status":"private"})"},
    {make<PlaybackSystem_DSPData>, R"({"id":5000000001,"version":5000000002,"renderingDevice":"a","Nsh":1,"Fs":2,
        "InputFrameSize":3,"DecoderLength":4,"TransformSize":5,"BlockLengthLate":6,"NblocksLate":7,"Nspeak":8,
        "CommonLate":true,"NbitFixedPoint":9,"DataVersion":10,"FilterCoefficientUID":"b"})"},
    {make<Room_EncoderMetadata>, R"({"parent_id":5000000001,"id":5000000002,"version":5000000003,"date":"a",
        "MyOSTREL":{"DateOfCapturing":"b"},"CONTROL":{"ChannelNumber":1},"MIC":{"Nmic":2},"SWEEP":{"RTmax":3},
        "DOA":{"OnsetLength":4},"SDM":{"Nsh":5},"RENDER":{"RenderingDevice":"c"}})"},
    {make<Room_EncoderMetadata_CONTROL>, R"({"CapturingName":"a","CapturingDeviceAdditionalIdentifier":"b",
        "RoomSizeEstimate":1,"ChannelNumber":2,"Date":"2024-05-01T12:00:00.25Z","DataFormat":"c"})"},
    {make<Room_EncoderMetadata_SWEEP>, R"({"SweepLength":1,"Lookahead":2,"TriggerLength":3,"TriggerFreq":4,
        "PauseLengthOnset":5,"SweepResponseNames":["a"],"PauseLength":6,"RTmax":7,"SweepStart":8})"},
    {make<Room_EncoderMetadata_MIC>, R"({"CapturingDevice":"a","ArrayAngle":[[1,2],[],[3]],
        "ArrayGeometry":[[0.5,-2.5]],"RefChan":4,"DataFormat":"b","NumChannles":5,"Nmeasurement":6,"Nmic":7})"},
    {make<Room_EncoderMetadata_DOA>, R"({"Estimation":"a","SmoothWinLen":1,"AnalysisWinLen":2,"OnsetLength":3,
        "FilterRawLowFreq":4,"FilterRawHighFreq":5})"},
    {make<Room_EncoderMetadata_RENDER>, R"({"AutoAlign":true,"RenderingDevice":"a"})"},
    {make<Room_EncoderMetadata_MyOSTREL>,
     R"({"MicPosition_xyz":[1,2,3],"MicOrientation_ypr":[4],"AutoAlign":false,"DateOfCapturing":"no date"})"},
    {make<Room_EncoderMetadata_SDM>, R"({"UpmixType":"a","Denoising":true,"SpectralDecayCorrection":false,
        "ReverbCorrection":"b","DRRCorrection":"c","ApplyAllpass":false,"ApplyDiffuseFilter":true,"DataFormat":"d",
        "NominalLookingDirection":[1,2],"SpeedSound":343,"DSonsetThreshold":0.125,"DECname":"e","Nsh":3,
        "Allpass_delays":[4],"Allpass_RT":[0.5,1.5]})"},
};

// Goes from JSON to a model and back, then from that model through multipart parts into a second,
// fresh one. The order of keys in the table doesn't matter to the comparison, because web::json
// sorts an object's members by key unless told to keep their order.
TEST(Models, EveryKeySurvivesJsonAndMultipart)
{
    for (const auto& [create, text] : specimens)
    {
        SCOPED_TRACE(text);
        const auto json = Json::parse(text);
        const auto fromJson = create();
        // A fresh model must write nothing, or a default value could pass for one that was read.
        EXPECT_EQ(fromJson->toJson().serialize(), "{}");

        EXPECT_TRUE(fromJson->fromJson(json));
        EXPECT_FALSE(fromJson->isSet()) << "Only fields are set";
        EXPECT_EQ(fromJson->toJson().serialize(), json.serialize());

        MultipartFormData multipart;
        fromJson->toMultipart(multipart, "room");
        const auto fromParts = create();
        // toMultipart adds the dot after the name itself, giving "room.id", while fromMultiPart
        // takes its prefix as it stands and so needs the dot here.
        EXPECT_TRUE(fromParts->fromMultiPart(multipart, "room."));
        EXPECT_EQ(fromParts->toJson().serialize(), json.serialize());
    }
}

// Null counts as absent, and a value that is no object counts as one without members. Neither is a
// failed reading, so fromJson still returns true.
TEST(Models, NullMembersAndValuesThatAreNoObjectsSetNothing)
{
    for (const auto& [create, text] : specimens)
    {
        auto allNull = Json::parse(text);

        for (auto& member : allNull.as_object())
            member.second = Json::null();

        for (const auto& json : {allNull, Json::null(), Json::parse("[1]"), Json::parse("\"id\"")})
        {
            const auto model = create();
            EXPECT_TRUE(model->fromJson(json)) << text;
            EXPECT_EQ(model->toJson().serialize(), "{}") << text;
        }
    }
}

// The 32-bit cid keeps the low 32 bits of an integer, so 4294967297, which is 2^32 + 1, gives 1,
// but it refuses 7.0 because that is written as a fraction. The 64-bit id drops the fraction of
// -42.9 and gives -42, while 1e300 lies outside its range and gives 0 and a false result.
TEST(Models, AValueOfTheWrongTypeFallsBackAndSparesTheOthers)
{
    // Keys match by exact case and unknown ones are passed over, so "ID" and "other" set nothing.
    // A bad element of a list keeps its place: [[1.5,2],5] becomes [[0,2],[]].
    const struct
    {
        Factory create;
        const char* json;
        // A member of the wrong type still counts as set, with a fallback such as 0, an empty text
        // or an empty list, and so it appears here.
        const char* written;
        // False as soon as one value falls back, even deep in a list, like the 1 among the roles.
        // A value that stands where a model is expected is different: 5 as current_user or 3 among
        // the ads gives an empty model and still true.
        bool allRead;
    } cases[] = {
        {make<Category>, R"({"name":"a","cid":7.0})", R"({"cid":0,"name":"a"})", false},
        {make<Category>, R"({"cid":4294967297,"id":-42.9})", R"({"cid":1,"id":-42})", true},
        {make<Category>, R"({"id":"12","name":5,"cid":2})", R"({"cid":2,"id":0,"name":""})", false},
        {make<Category>, R"({"id":1e300})", R"({"id":0})", false},
        {make<Category>, R"({"ID":1,"other":2})", "{}", true},
        {make<BinauralProfile>, R"({"isUserProfile":1})", R"({"isUserProfile":false})", false},
        {make<User>, R"({"current_user":5})", R"({"current_user":{}})", true},
        {make<User>, R"({"current_user":{"roles":["a",1,null]}})", R"({"current_user":{"roles":["a","",""]}})", false},
        {make<Ads>, R"({"ads":[null,{"id":1},3]})", R"({"ads":[{},{"id":1},{}]})", true},
        {make<Ads>, R"({"ads":{"id":1}})", R"({"ads":[]})", false},
        {make<Room_EncoderMetadata_MIC>, R"({"ArrayAngle":[[1.5,2],5]})", R"({"ArrayAngle":[[0,2],[]]})", false},
    };

    for (const auto& [create, json, written, allRead] : cases)
    {
        const auto model = create();
        EXPECT_EQ(model->fromJson(Json::parse(json)), allRead) << json;
        EXPECT_EQ(model->toJson().serialize(), written);
    }

    // A floating-point member falls back to NaN, not 0. NaN is unequal even to itself, hence isnan
    // on the field.
    RoomPreview room;
    EXPECT_FALSE(room.fromJson(Json::parse(R"({"reverb_length":"long"})")));
    EXPECT_TRUE(std::isnan(room.reverb_length.get()));

    // Text that is no date only makes the result false, but a number in its place throws, so
    // callers have to be ready for both.
    Room_EncoderMetadata_CONTROL control;
    EXPECT_FALSE(control.fromJson(Json::parse(R"({"Date":"yesterday"})")));
    EXPECT_THROW(control.fromJson(Json::parse(R"({"Date":5})")), web::json::json_exception);
}

// A null in the second JSON leaves the old value, so id stays 1. A nested model or a list is
// replaced as a whole and not merged: info loses its name, and photoUrls holds only "c".
TEST(Models, ASecondReadingReplacesOnlyWhatItNames)
{
    Room room;
    room.fromJson(Json::parse(R"({"id":1,"info":{"name":"a"},"photoUrls":["b"]})"));
    room.fromJson(Json::parse(R"({"id":null,"info":{"sort":2},"photoUrls":["c"]})"));
    // A field set to a null pointer counts as set and is written as null, while an unset field is
    // left out.
    room.encoderMetadata.set(nullptr);

    EXPECT_EQ(room.toJson().serialize(), R"({"encoderMetadata":null,"id":1,"info":{"sort":2},"photoUrls":["c"]})");
}

// The reply goes in as text through ModelBase::fromString. A lone surrogate costs only its own
// character: the reply is still read, and so is the id beside it.
TEST(Models, AReplysLoneSurrogateHighOrLowEscapedOrInBytesReadsAsU_FFFDAsInEveryFile)
{
    for (const auto& [written, read] : ostrel::test::surrogateCases)
    {
        const auto reply = R"([{"id":3,"info":{"name":")" + std::string(written) + R"("}}])";
        std::vector<std::shared_ptr<Room>> rooms;
        ASSERT_NO_THROW(ModelBase::fromString(reply, rooms)) << reply;
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_EQ(rooms[0]->info.get()->name.get(), read) << reply;
        EXPECT_EQ(rooms[0]->id.get(), 3);
    }
}

// Enumerations have no fallback: an unknown text throws where a wrong type elsewhere only gives
// false. A number fails in the same way, the blank in " public" is enough to miss, and the
// exception from a list element leaves through the outer Room.
TEST(Models, AnUnknownEnumerationTextFailsTheWholeReading)
{
    const std::pair<Specimen, std::string> cases[] = {
        {{make<TrackEvent>, R"({"event_type":"Login"})"}, "Event_typeEnum"},
        {{make<TrackEvent>, R"({"content_type":3})"}, "Content_typeEnum"},
        {{make<Room>, R"({"playbacksystems":[{"status":" public"}]})"}, "StatusEnum"},
    };

    for (const auto& [specimen, name] : cases)
        EXPECT_THAT([&input = specimen] { input.create()->fromJson(Json::parse(input.json)); },
                    testing::ThrowsMessage<std::invalid_argument>("Invalid value for conversion to " + name));
}

// The JSON names photoUrls first and id last, yet the parts come as id, info and photoUrls, so
// their order doesn't follow the input text.
TEST(Multipart, WritesOnePartForEachFieldInTheOrderOfTheTable)
{
    Room room;
    room.fromJson(Json::parse(R"({"photoUrls":["é"],"info":{"autoDownload":true},"id":-7})"));
    // A second model adds its parts after those of the first. With an empty name its fields carry
    // neither prefix nor dot.
    Room_EncoderMetadata_SDM analysis;
    analysis.Denoising.set(true);
    analysis.DSonsetThreshold.set(3.14159265);

    MultipartFormData multipart;
    room.toMultipart(multipart, "room");
    analysis.toMultipart(multipart, "");

    const auto& boundary = multipart.getBoundary();
    const auto part = "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=";
    // Only the nested model has a Content-Type here. The list of texts is JSON without one, true
    // is written as 1, and 3.14159265 is rounded to six significant digits.
    EXPECT_EQ(bytesOf(multipart), part + "\"room.id\"\r\n\r\n-7" + part
                                      + "\"room.info\"\r\nContent-Type: application/json\r\n\r\n{\"autoDownload\":true}"
                                      + part + "\"room.photoUrls\"\r\n\r\n[\"é\"]" + part + "\"Denoising\"\r\n\r\n1"
                                      + part + "\"DSonsetThreshold\"\r\n\r\n3.14159\r\n--" + boundary + "--\r\n");
    // Writing doesn't use up the data of the parts, so a second writing gives the same bytes.
    EXPECT_EQ(bytesOf(multipart), bytesOf(multipart));

    EXPECT_THAT(boundary, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(boundary, MultipartFormData().getBoundary());
}

// A double goes out with a stream's default of six significant digits, so 123456789 becomes
// 1.23457e+08 and can't come back as the same number. The doubles in the specimens are short
// enough to survive the round trip. Integers are written in full.
TEST(Multipart, NumbersAreWrittenAsAStreamWritesThem)
{
    const auto dataOf = [](const auto& value) { return ModelBase::toHttpContent("x", value)->readData(); };

    EXPECT_EQ(dataOf(0.1), "0.1");
    EXPECT_EQ(dataOf(1e20), "1e+20");
    EXPECT_EQ(dataOf(-2.5e-5), "-2.5e-05");
    EXPECT_EQ(dataOf(123456789.0), "1.23457e+08");
    EXPECT_EQ(dataOf(true), "1");
    // Spelled as a subtraction because 9223372036854775808 without its minus doesn't fit a signed
    // 64-bit integer.
    EXPECT_EQ(dataOf(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
    EXPECT_EQ(dataOf(Text("é")), "\xc3\xa9");
}

// Adding a part doesn't replace an earlier one of its name: both parts named "id" are written, in
// the order of adding, and a look-up by name gives the last.
TEST(Multipart, FramesBarePartsAndKeepsEveryPartOfAName)
{
    MultipartFormData multipart;
    const auto& boundary = multipart.getBoundary();
    EXPECT_EQ(bytesOf(multipart), "\r\n--" + boundary + "--\r\n");

    auto bare = std::make_shared<HttpContent>();
    bare->contentDisposition = "attachment";
    multipart.add(bare);
    multipart.add(ModelBase::toHttpContent("id", std::int64_t{1}));
    const auto second = ModelBase::toHttpContent("id", std::int64_t{2});
    second->data->ignore(std::numeric_limits<std::streamsize>::max()); // Read once already: still written whole.
    multipart.add(second);

    const auto delimiter = "\r\n--" + boundary;
    EXPECT_EQ(bytesOf(multipart), delimiter + "\r\nContent-Disposition: attachment\r\n\r\n" + delimiter
                                      + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n1" + delimiter
                                      + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n2" + delimiter
                                      + "--\r\n");
    EXPECT_EQ(multipart.getContent("id"), second);
    // Names are compared by exact case, and an unknown one gives a null pointer.
    EXPECT_FALSE(multipart.hasContent("ID"));
    EXPECT_EQ(multipart.getContent("ID"), nullptr);
}

// Numbers are read as from a stream: leading blanks are skipped and reading stops at the first
// character that doesn't belong, so " 12abc" gives 12. An empty part or one without digits leaves
// its field unset, where a wrong type in JSON would set the fallback.
TEST(Multipart, APartWithoutAValueLeavesItsFieldUnset)
{
    MultipartFormData multipart;
    const auto add = [&](const Text& name, const Text& data) { multipart.add(ModelBase::toHttpContent(name, data)); };
    add("id", "");
    add("version", "many");
    add("sort", "1");
    // The later part of a name wins, so sort becomes 12 and not 1.
    add("sort", " 12abc");
    // A list of numbers also accepts a bare number, as a list of one.
    add("available_versions", "7");
    add("name", "gone");
    multipart.getContent("name")->data = nullptr;

    RoomPreview room;
    EXPECT_FALSE(room.fromMultiPart(multipart, ""));
    EXPECT_EQ(room.toJson().serialize(), R"({"available_versions":[7],"sort":12})");

    // A list of models is parsed as JSON, so text that is none throws instead of only giving
    // false.
    add("tags", "no JSON");
    EXPECT_THROW(room.fromMultiPart(multipart, ""), web::json::json_exception);
}

} // namespace
} // namespace org::openapitools::client::model
