/*
 * Answers the content steps from a catalogue of recipes: listings, download links, zip packages,
 * pictures, news and the update notice. JSON comes from templates whose $ marks are filled from a
 * list of values, while packages and pictures are generated from the recipe. Listings and links
 * name URLs that return here as later requests, so paths, versions and digests have to agree with
 * what is then served.
 */
#include "tools/backend/Offer.h"

#include "tools/backend/BackendStandIn.h"
#include "tools/backend/Packages.h"
#include "tools/backend/WireText.h"

#include <juce_cryptography/juce_cryptography.h>

namespace ostrel::tools
{
namespace
{

const PictureFormat newsFormat{"NewsImage", 464, 130};

template <typename Recipe>
int getId(const Recipe& recipe)
{
    // Spaces and headphones keep their id in a heading, profiles and the bundle directly. The
    // branch is chosen at compile time, so each kind needs only the member it has.
    if constexpr (requires { recipe.heading; })
        return recipe.heading.id;
    else
        return recipe.id;
}

/** What the function makes of the recipe with the id, or status 404. */
template <typename Recipe, typename Function>
HttpReply withRecipe(const std::vector<Recipe>& recipes, int id, Function function)
{
    // The id getter serves as the projection, so one search works for every kind of recipe.
    // Unlisted items are found too.
    const auto found = std::ranges::find(recipes, id, getId<Recipe>);
    return found == recipes.end() ? HttpReply::empty(404) : function(*found);
}

juce::String getDigest(const std::string& package)
{
    // Covers the very bytes of the zip, so a package has to come out the same when the digest is
    // written and when it is served.
    return juce::MD5(package.data(), package.size()).toHexString();
}

juce::String getPackageName(int version)
{
    return "package-v" + juce::String(version) + ".zip";
}

HttpReply serveZip(const std::string& package)
{
    return HttpReply::content(package, "application/zip");
}

} // namespace

HttpReply Offer::answer(Step step, int id, const HttpRequest& request) const
{
    // Packages of spaces and headphones depend on the picture detail; those of profiles and the
    // bundle do not, hence a second function.
    const auto serveItem = [&](const auto& recipe) { return serveZip(getPackage(recipe, pictureDetail)); };
    const auto serveData = [&](const auto& recipe) { return serveZip(getPackage(recipe)); };
    // Gives a function that remembers its folder. The folder is captured by value, because the
    // parameter is gone by the time the inner function runs.
    const auto linkInto = [&](const char* folder)
    { return [this, folder](const auto& recipe) { return HttpReply::json(writeLink(recipe, folder)); }; };

    switch (step)
    {
        case Step::status:
            return HttpReply::json(fillIn(R"({"code": 200, "type": "status", "message": $})", {maintenanceMessage}));
        case Step::spaces:
            return list(catalogue.spaces, &Offer::writeSpace);
        case Step::headphones:
            return list(catalogue.headphones, &Offer::writeHeadphones);
        case Step::profiles:
            return list(catalogue.profiles, &Offer::writeProfile);
        case Step::bundle:
            // The single bundle is wrapped in a vector to go through the same code as the other
            // kinds, and so can be unlisted as well.
            return list(std::vector{catalogue.bundle}, &Offer::writeBundle);
        case Step::news:
            return HttpReply::json(writeNews());
        case Step::update:
            return HttpReply::json(writeUpdate());
        case Step::spaceLink:
            return withRecipe(catalogue.spaces, id, linkInto("rooms"));
        case Step::headphonesLink:
            return withRecipe(catalogue.headphones, id, linkInto("headphones"));
        case Step::spacePackage:
            return withRecipe(catalogue.spaces, id, serveItem);
        case Step::headphonesPackage:
            return withRecipe(catalogue.headphones, id, serveItem);
        case Step::profilePackage:
            return withRecipe(catalogue.profiles, id, serveData);
        case Step::bundlePackage:
            // The temporary vector lives until the reply has been made, so the recipe found in it
            // stays valid for that long.
            return withRecipe(std::vector{catalogue.bundle}, id, serveData);
        case Step::picture:
            return servePicture(id, request);
        case Step::newsPicture:
            // News has no scene of its own and borrows that of a space. The requested id is
            // ignored, so pictures of bumped news work too.
            return servePicture(StandInIds::otherSpace, request);
        default:
            return HttpReply::empty(404);
    }
}

template <typename Recipe, typename Write>
HttpReply Offer::list(const std::vector<Recipe>& recipes, Write writeEntry) const
{
    std::string entries;
    for (const auto& recipe : recipes)
        if (!unlisted.contains(getId(recipe)))
            entries += (entries.empty() ? "" : ",\n") + (this->*writeEntry)(recipe);
    return HttpReply::json("[" + entries + "]");
}

/** The members that the previews of spaces and of emulations share. */
template <typename Recipe>
std::string Offer::writePreview(const Recipe& recipe) const
{
    // Gives members without the braces around them, so that the callers can add their own. The
    // values follow the order of the $ marks: a new mark needs its value at the same place in the
    // list.
    const auto& heading = recipe.heading;
    const auto preview = getFileUrl("pictures", heading.id, previewFormat.name + ".jpg");
    return fillIn(R"("id": $, "version": $, "available_versions": [$], "compatibility": "2.0.0", "coreContent": false,
    "autoDownload": $, "sort": $, "name": $, "summary": $, "description": $,
    "TileImage": $, "previewImageLarge": $, "PreviewImage": $,
    "category": [{"id": $, "name": "Category", "cid": $}], "tags": [{"id": 1, "name": "generated"}],
    "created": 1767225600, "updated": 1767225600, "author_id": 1, "author_name": $)",
                  {heading.id, heading.version, heading.version, automatic.contains(heading.id), heading.sort,
                   heading.name, heading.tooltip, describe(recipe),
                   getFileUrl("pictures", heading.id, tileFormat.name + ".jpg"), preview, preview,
                   100 + heading.category, heading.category, getAuthor(recipe)});
}

template <typename Recipe>
std::string Offer::writeLink(const Recipe& recipe, const char* folder) const
{
    const auto& heading = recipe.heading;
    // The digest needs the finished package, so a link costs as much as the download if the
    // package has not been made yet. Recipe and picture detail are the same as in answer(), or the
    // digest would not fit the zip.
    return fillIn(R"({"id": $, "version": $, "zipFileLink": $, "zipFileMD5": $})",
                  {heading.id, heading.version, getFileUrl(folder, heading.id, getPackageName(heading.version)),
                   getDigest(getPackage(recipe, pictureDetail))});
}

std::string Offer::writeSpace(const SpaceRecipe& space) const
{
    const auto t60 = space.room.estimateReverberationTime();
    // Rounds to hundredths: 0.4567 becomes 46 / 100 = 0.46.
    return "{" + writePreview(space)
           + fillIn(R"(, "roomSize": $, "reverb_length": $})",
                    {juce::roundToInt(space.room.getVolume()), std::round(100.0 * t60) / 100.0});
}

std::string Offer::writeHeadphones(const HeadphonesRecipe& headphones) const
{
    return "{" + writePreview(headphones)
           + fillIn(R"(, "BigImage": $})", {getFileUrl("pictures", headphones.heading.id, bigFormat.name + ".jpg")});
}

std::string Offer::writeProfile(const ProfileRecipe& profile) const
{
    // Profiles have no link step: the listing itself carries URL and digest, and so needs the
    // package of every profile it lists. The one id fills both id members, and a profile is either
    // the default or a user's.
    return fillIn(R"({"id": $, "binauralId": $, "version": $, "name": $, "zipFileLink": $, "zipFileMD5": $,
    "binFileBaseName": $, "isDefaultProfile": $, "isUserProfile": $})",
                  {profile.id, profile.id, profile.version, profile.name,
                   getFileUrl("profiles", profile.id, getPackageName(profile.version)), getDigest(getPackage(profile)),
                   getBaseName(profile.name), profile.isDefault, !profile.isDefault});
}

std::string Offer::writeBundle(const BundleRecipe& bundle) const
{
    // As with profiles, the package's URL and digest stand in the listing itself.
    return fillIn(R"({"id": $, "version": $, "name": $, "zipFileLink": $, "zipFileMD5": $})",
                  {bundle.id, bundle.version, bundle.name,
                   getFileUrl("bundles", bundle.id, getPackageName(bundle.version)), getDigest(getPackage(bundle))});
}

std::string Offer::writeNews() const
{
    // The id is part of the URL, so a bump also gives the picture a new address. The texts stay
    // the same.
    const auto picture = getFileUrl("news", newsId, newsFormat.name + ".jpg");
    return fillIn(R"({"id": $, "title": "Three new spaces", "subtitle": "From the edit suite to the cellar",
    "text": "Check a mix in a small dry room, an open loft and a basement bar. All three are simulated, and wait in the browser.",
    "link": "https://ostrel.example/news", "link_text": "Read more", "photoUrls": $, "previewImage": $})",
                  {newsId, picture, picture});
}

std::string Offer::writeUpdate() const
{
    // Only the version varies; whether it counts as an update is left to the client that compares
    // it.
    return fillIn(R"({"id": 1, "name": "Ambirex 2", "version": $, "updated": 1767225600,
    "description": "An offer from the backend's stand-in. There is no such release.",
    "link": "https://ostrel.example/download"})",
                  {newestVersion});
}

HttpReply Offer::servePicture(int id, const HttpRequest& request) const
{
    for (const auto& format : {tileFormat, previewFormat, bigFormat, newsFormat})
        if (request.path.ends_with("/" + format.name.toStdString() + ".jpg"))
        {
            const auto serve = [&](const auto& recipe)
            { return HttpReply::content(getPicture(id, makeScene(recipe), format, pictureDetail), "image/jpeg"); };
            auto reply = withRecipe(catalogue.spaces, id, serve);
            // An id that is not a space's gives 404 and is then looked up among the headphones;
            // one unknown to both stays at 404.
            return reply.status == 404 ? withRecipe(catalogue.headphones, id, serve) : reply;
        }
    return HttpReply::empty(404);
}

juce::String Offer::getFileUrl(const char* folder, int id, const juce::String& name) const
{
    // Folder "rooms", id 1012 and version 1 give the path /files/rooms/1012/package-v1.zip. The
    // client sends it back as a request, so its form must stay one that findRoute() recognises.
    return juce::String(baseUrl) + "/files/" + folder + "/" + juce::String(id) + "/" + name;
}

} // namespace ostrel::tools
