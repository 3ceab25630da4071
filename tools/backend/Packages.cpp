/*
 * Makes zip archives and pictures on demand and keeps them for the rest of the process. Each
 * getter hands a key and a function that makes the bytes to one shared store, which runs the
 * function once per key. The references returned stay valid because entries are never removed. The
 * key does not hold the kind of item, so an id must be unique across spaces, headphones, profiles
 * and the bundle.
 */
#include "tools/backend/Packages.h"

#include "constants/FileNames.h"
#include "storage/AtomicWrite.h"
#include "tools/backend/WireText.h"

#include <future>

namespace ostrel::tools
{
namespace
{

namespace Names = ContentFolderAndFileNames;

/** Makes a file on the thread that asks first; others that want the same one wait for it. */
const std::string& remember(int id, const juce::String& variant, double detail, std::function<std::string()> make)
{
    static std::mutex lock;
    static std::map<std::tuple<int, juce::String, double>, std::shared_future<std::string>> files;

    // The lock covers only the lookup, so a slow file does not hold up requests for others. The
    // deferred task runs in the first get(); if the key exists already, the new task is dropped
    // without running. The tasks capture by reference, which works because the caller whose task
    // is stored stays in get() until the result is there. An exception is kept like a result and
    // thrown again to later callers.
    std::unique_lock guard(lock);
    const auto& file =
        files.try_emplace({id, variant, detail}, std::async(std::launch::deferred, std::move(make))).first->second;
    guard.unlock();
    return file.get();
}

template <typename Recipe>
const std::string& getPackageWithPictures(const Recipe& recipe, double pictureDetail)
{
    const auto& heading = recipe.heading;
    return remember(heading.id, juce::String(heading.version), pictureDetail,
                    [&]
                    {
                        auto files = makeFiles(recipe, pictureDetail);
                        // The larger picture takes over the plain name: the bytes of "a2x.jpg" go
                        // into "a.jpg". at() throws if the plain name is absent and never inserts.
                        // The "2x" entries are erased only after the loop, which still walks over
                        // them.
                        for (auto& [name, bytes] : files)
                            if (name.endsWith("2x.jpg"))
                                files.at(name.replace("2x.jpg", ".jpg")) = bytes;
                        std::erase_if(files, [](const auto& file) { return file.first.endsWith("2x.jpg"); });
                        return makeZip(getBaseName(heading.name), files);
                    });
}

} // namespace

std::string makeZip(const juce::String& folderName, const Files& files)
{
    // Spectra and pictures do not shrink, so only texts are deflated.
    juce::ZipFile::Builder builder;
    // The streams read the bytes in place, so the files must live until the archive is written.
    // The fixed time keeps the clock out of the result.
    for (const auto& [name, bytes] : files)
        builder.addEntry(new juce::MemoryInputStream(bytes, false), name.endsWith(".json") ? 6 : 0,
                         folderName + "/" + name, juce::Time(2026, 0, 1, 12, 0));

    juce::MemoryOutputStream stream;
    builder.writeToStream(stream, nullptr);
    return {static_cast<const char*>(stream.getData()), stream.getDataSize()};
}

const std::string& getPackage(const SpaceRecipe& recipe, double pictureDetail)
{
    return getPackageWithPictures(recipe, pictureDetail);
}

const std::string& getPackage(const HeadphonesRecipe& recipe, double pictureDetail)
{
    return getPackageWithPictures(recipe, pictureDetail);
}

const std::string& getPackage(const ProfileRecipe& recipe)
{
    // A profile's files take no picture detail, so 0.0 fills that part of the key.
    return remember(recipe.id, juce::String(recipe.version), 0.0,
                    [&]
                    {
                        auto files = makeFiles(recipe);
                        files.erase(Names::description); // the installer writes it from the listing
                        return makeZip(getBaseName(recipe.name), files);
                    });
}

const std::string& getPackage(const BundleRecipe& recipe)
{
    return remember(recipe.id, juce::String(recipe.version), 0.0,
                    [&]
                    {
                        juce::StringArray entries;
                        // The values fill the marks from left to right, so both must stay in the
                        // same order.
                        for (const auto& entry : recipe.compensations)
                            entries.add(
                                fillIn(R"({"id": $, "version": $, "name": $, "brand": $, "binFileBaseName": $})",
                                       {entry.id, recipe.version, entry.name, entry.brand, getBaseName(entry.name)}));

                        return makeZip("Compensations",
                                       {{Names::compensationsList, toBytes("[" + entries.joinIntoString(",\n") + "]")},
                                        {Names::compensationsData, makeFiles(recipe).at(Names::compensationsData)}});
                    });
}

const std::string& getPicture(int id, const Scene& scene, const PictureFormat& format, double detail)
{
    // Neither the scene nor a version is in the key: a second call with the same id, format and
    // detail gets the first picture.
    return remember(id, format.name, detail,
                    [&]
                    {
                        Files files;
                        addPicture(files, format, scene, detail);
                        return std::string(asBytes(files.at(format.name + "2x.jpg")));
                    });
}

} // namespace ostrel::tools
