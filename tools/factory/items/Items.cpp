/*
 * Turns each kind of recipe into a map of file names to bytes, without touching the disk. A space
 * runs one simulation job per playback system and merges the results; headphones and compensations
 * become minimum-phase responses at both content rates; a profile becomes decoder blocks; a preset
 * becomes XML. Descriptions refer to the data files by base name, so the names built here and
 * those written into the JSON must stay in step.
 */
#include "tools/factory/items/Items.h"

#include "constants/FileNames.h"
#include "constants/Product.h"
#include "tools/factory/items/ResponseFiles.h"
#include "tools/factory/profile/Decoder.h"
#include "tools/factory/rooms/RoomSimulation.h"

#include <future>

namespace ostrel::tools
{
namespace
{

namespace Names = ContentFolderAndFileNames;

// The pink-noise levels at which the processor's chain comes out as loud as it went in.
constexpr double emulationLevelDb = -5.3, compensationLevelDb = -5.0;

// For example, 48000 and ".wav" give "_48000.wav".
juce::String getRateEnding(int rate, const char* extension)
{
    return "_" + juce::String(rate) + extension;
}

// The second argument is the number of steps per unit: with 1.0e4, 0.123456 becomes 0.1235.
double roundTo(double value, double steps)
{
    return std::round(value * steps) / steps;
}

/** The description's members that spaces and emulations share, and their two pictures. */
template <typename Recipe>
juce::var addHeading(Files& files, const Recipe& recipe, double pictureDetail)
{
    // The recipe's type picks the makeScene() overload, as it picks describe() and getAuthor()
    // below, so a new kind of recipe needs all three.
    for (const auto& format : {tileFormat, previewFormat})
        addPicture(files, format, makeScene(recipe), pictureDetail);

    const auto& heading = recipe.heading;
    return makeObject({{"DescriptionType", 0},
                       {"ID", heading.id},
                       {"Sort", heading.sort},
                       {"Version", heading.version},
                       {"Name", heading.name},
                       {"Tooltip", heading.tooltip},
                       {"Category", heading.category},
                       {"TileImage", tileFormat.name + ".jpg"},
                       {"PreviewDialogImage", previewFormat.name + ".jpg"},
                       {"PreviewDialogText", describe(recipe)},
                       {"CapturedBy", getAuthor(recipe)},
                       {"autoDownload", false}});
}

// What one job hands back: its files, the name of its JSON for the space's list, and the decay
// time, which the space needs only from its first system.
struct SystemFiles
{
    Files files;
    juce::String jsonName;
    double t60;
};

SystemFiles makeSystemFiles(const SpaceRecipe& space, const PlaybackSystemRecipe& recipe, double pictureDetail)
{
    const auto system = simulate(space.room, recipe.loudspeakers, static_cast<unsigned>(recipe.id));
    // The id makes every name of this system unique within the space, for example
    // "System1101.json", which the merge in makeFiles() relies on.
    const auto base = "System" + juce::String(recipe.id);

    Files files;
    for (const auto& [rate, blocks] : system.blocksByRate)
    {
        files[base + RenderFileNameParts::direct + getRateEnding(rate, ".bin")] = blocks.direct;
        files[base + RenderFileNameParts::diffuse + getRateEnding(rate, ".bin")] = blocks.diffuse;
    }
    addPicture(files, {base + "Image", bigFormat.width, bigFormat.height},
               makeRoomScene(space.room, space.look, recipe.loudspeakers, recipe.cabinet), pictureDetail);

    juce::Array<juce::var> loudnessModel;
    // Four decimals are kept in the JSON.
    for (const auto factor : system.loudnessModel)
        loudnessModel.add(roundTo(factor, 1.0e4));

    files[base + ".json"] = toJsonBytes(makeObject({{"ID", recipe.id},
                                                    {"Name", recipe.name},
                                                    {"ImageName", base + "Image.jpg"},
                                                    {"BinFileBaseName", base},
                                                    {"T60", system.t60},
                                                    {"T60target_perc", 100.0},
                                                    {"DIFgain_dB", 0.0},
                                                    {"LoudnessModel_params", loudnessModel}}));
    return {std::move(files), base + ".json", system.t60};
}

} // namespace

Files makeFiles(const SpaceRecipe& recipe, double pictureDetail)
{
    // The jobs hold references to the recipe and its systems. That is sound because the futures
    // are destroyed, and so waited for, before this function returns, even if drawing the pictures
    // throws.
    std::vector<std::future<SystemFiles>> jobs;
    jobs.reserve(recipe.systems.size());
    for (const auto& system : recipe.systems)
        jobs.push_back(std::async(std::launch::async, [&] { return makeSystemFiles(recipe, system, pictureDetail); }));

    Files files;
    const auto description = addHeading(files, recipe, pictureDetail);
    // The var and this reference share one object, so members set here appear in the description
    // when it is turned into text at the end.
    auto& members = *description.getDynamicObject();

    juce::Array<juce::var> systemFiles;
    for (auto& job : jobs)
    {
        // Results are collected in the recipe's order, whichever job finishes first. This keeps
        // the list stable and makes the first decay time belong to the default system.
        auto system = job.get();
        if (systemFiles.isEmpty())
            members.setProperty("ReverbLength", system.t60);
        systemFiles.add(makeObject({{"Name", system.jsonName}}));
        // merge() moves entries over without copying their bytes, and would leave behind any whose
        // name is already taken.
        files.merge(system.files);
    }
    members.setProperty("DefaultPlaybackSystem", recipe.systems.front().id);
    members.setProperty("PlaybackSystemsJSONs", systemFiles);
    // Has to come last, after the reverb length and the system list are set.
    files[Names::description] = toJsonBytes(description);
    return files;
}

Files makeFiles(const HeadphonesRecipe& recipe, double pictureDetail)
{
    Files files;
    // The same base goes into the file names and into "BinFileBaseName"; "Open Studio" gives
    // "OpenStudio_44100.wav" and "OpenStudio_48000.wav".
    const auto base = getBaseName(recipe.heading.name);
    for (const auto rate : contentRates)
        files[base + getRateEnding(rate, ".wav")] =
            makeWavFile(makeResponse(recipe.voicing, emulationLevelDb, rate), rate);
    addPicture(files, bigFormat, makeScene(recipe), pictureDetail);

    const auto description = addHeading(files, recipe, pictureDetail);
    description.getDynamicObject()->setProperty("BigImage", bigFormat.name + ".jpg");
    description.getDynamicObject()->setProperty("BinFileBaseName", base);
    files[Names::description] = toJsonBytes(description);
    return files;
}

// An exact comparison is enough here, since 1.0 is the recipe's untouched default; any other scale
// has a decoder designed for it at each rate. A profile that is not the default is marked as a
// user profile.
Files makeFiles(const ProfileRecipe& recipe)
{
    Files files;
    const auto base = getBaseName(recipe.name);
    for (const auto rate : contentRates)
        files[base + getRateEnding(rate, ".bin")] =
            (recipe.headScale == 1.0 ? Decoder::getDefault(rate) : Decoder::design(rate, recipe.headScale)).toBlock();

    files[Names::description] = toJsonBytes(makeObject({{"ID", recipe.id},
                                                        {"binauralId", recipe.id},
                                                        {"Version", recipe.version},
                                                        {"Name", recipe.name},
                                                        {"BinFileBaseName", base},
                                                        {"zipFileLink", ""},
                                                        {"isDefaultProfile", recipe.isDefault},
                                                        {"isUserProfile", !recipe.isDefault}}));
    return files;
}

// One loop fills both the JSON list and the binary entries, so the two agree in ids and order.
// Every compensation carries the bundle's version, having none of its own.
Files makeFiles(const BundleRecipe& recipe)
{
    juce::Array<juce::var> list;
    std::vector<BundleEntry> entries;
    for (const auto& compensation : recipe.compensations)
    {
        list.add(makeObject({{"ID", compensation.id},
                             {"Version", recipe.version},
                             {"Name", compensation.name},
                             {"Brand", compensation.brand},
                             {"BinFileBaseName", getBaseName(compensation.name)}}));

        // The driver's own limit is left alone: lifting what it cannot play would only cost headroom.
        const Curve inverse = [shape = Voicing{0.0, compensation.voicing.strokes}](double hz) { return -shape(hz); };
        // The order of rates must match makeBundleFile(), which writes the first response as
        // contentRates[0] and the second as contentRates[1].
        entries.push_back({compensation.id, makeResponse(inverse, compensationLevelDb, contentRates[0]),
                           makeResponse(inverse, compensationLevelDb, contentRates[1])});
    }

    const auto description = makeObject({{"ID", recipe.id},
                                         {"Version", recipe.version},
                                         {"Name", recipe.name},
                                         {"zipFileLink", ""},
                                         {"compensations", list}});
    return {{Names::compensationsBundle, toJsonBytes(description)},
            {Names::compensationsData, makeBundleFile(entries)}};
}

Files makeFiles(const PresetRecipe& recipe)
{
    // What belongs to the listener (compensation, profile, balance, output EQ) is left out, and so stays as it is.
    constexpr auto pattern = R"(<?xml version="1.0" encoding="UTF-8"?>

<PlugInPreset BuiltIn="1">
  <PlugInState ProductName="%s" ProductVersion="%d">
    <LastPresetInfo Name="" Edited="0"/>
    <parameters>
      <PARAM id="Volume" value="0.0"/>
    </parameters>
    <privateParameters>
      <PARAM id="Selected View" value="0.0"/>
    </privateParameters>
    <NonParData kSelectedEnvironment="%d" kSelectedSpacePlaybackSystem="%d"
                kSpatialEngineOn="0" kSpatialEngineOrder="%d"/>
  </PlugInState>
</PlugInPreset>
)";
    // The arguments must follow the placeholders in order and type, as formatted() cannot check
    // them. "Mixing" fills in 1001, 1101 and 3. The preset's name goes only into the file name, so
    // it needs no XML escaping.
    const auto text = juce::String::formatted(pattern, Product::name, Product::versionCode, recipe.space,
                                              recipe.playbackSystem, recipe.order);
    // The pattern has bare line feeds, so each becomes exactly one CR LF pair.
    return {{recipe.name + ".xml", toBytes(text.replace("\n", "\r\n"))}};
}

// Shows the first system, the one that makeFiles() records as the default.
Scene makeScene(const SpaceRecipe& recipe)
{
    const auto& system = recipe.systems.front();
    return makeRoomScene(recipe.room, recipe.look, system.loudspeakers, system.cabinet);
}

Scene makeScene(const HeadphonesRecipe& recipe)
{
    return makeHeadphonesScene(recipe.look);
}

juce::String describe(const SpaceRecipe& recipe)
{
    // The added sentence starts with a space because the heading's text ends in a full stop. Sizes
    // show one decimal, so 6.45 m would not appear in full.
    const auto size = recipe.room.size;
    return recipe.heading.text
           + juce::String::formatted(" Simulated, not recorded: a room of %.1f x %.1f x %.1f m, with "
                                     "image-source reflections and a statistical tail.",
                                     size.x, size.y, size.z);
}

juce::String describe(const HeadphonesRecipe& recipe)
{
    return recipe.heading.text + " A curve drawn by hand to be typical of the kind, not a measurement of any product.";
}

juce::String getAuthor(const SpaceRecipe&)
{
    return juce::String(Product::maker) + " (simulation)";
}

juce::String getAuthor(const HeadphonesRecipe&)
{
    return juce::String(Product::maker) + " (generic curve)";
}

// Each full stop or space becomes one underscore: 1001 and "Control Room" give
// "1001_Control_Room".
juce::String getFolderName(int id, const juce::String& name)
{
    return juce::String(id) + "_" + name.replaceCharacters(". ", "__");
}

// Drops the listed characters instead of replacing them: "Sealed In-Ear" gives "SealedInEar".
// Names that differ only in these characters would share a base name.
juce::String getBaseName(const juce::String& name)
{
    return name.removeCharacters(" -(),.");
}

} // namespace ostrel::tools
