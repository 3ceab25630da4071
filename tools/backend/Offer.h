#pragma once

#include "tools/backend/OnlineCatalogue.h"
#include "tools/backend/Step.h"

#include <set>

namespace ostrel::tools
{

/** What the stand-in offers at one moment, and the replies that say so. A request works on a copy. */
struct Offer
{
    /** The reply to any step but those of the user and of analytics; status 404 for an id that it does not have. */
    HttpReply answer(Step step, int id, const HttpRequest& request) const;

    std::string baseUrl;
    double pictureDetail = 1.0;
    Catalogue catalogue = getOnlineCatalogue();
    std::set<int> unlisted, automatic;
    int newsId = 0;
    juce::String newestVersion, maintenanceMessage;

private:
    template <typename Recipe, typename Write>
    HttpReply list(const std::vector<Recipe>& recipes, Write writeEntry) const;

    template <typename Recipe>
    std::string writePreview(const Recipe& recipe) const;

    template <typename Recipe>
    std::string writeLink(const Recipe& recipe, const char* folder) const;

    std::string writeSpace(const SpaceRecipe& space) const;
    std::string writeHeadphones(const HeadphonesRecipe& headphones) const;
    std::string writeProfile(const ProfileRecipe& profile) const;
    std::string writeBundle(const BundleRecipe& bundle) const;
    std::string writeNews() const;
    std::string writeUpdate() const;

    HttpReply servePicture(int id, const HttpRequest& request) const;
    juce::String getFileUrl(const char* folder, int id, const juce::String& name) const;
};

} // namespace ostrel::tools
