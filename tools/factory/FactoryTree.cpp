/*
 * Turns a catalogue into folders on disk: the makeFiles() overloads build each item's files in
 * memory and writeFiles() stores them. Spaces come first, one after another, then the headphones
 * run in parallel jobs while this thread writes the profiles, the bundle and the presets.
 */
#include "tools/factory/FactoryTree.h"

#include "constants/FileNames.h"
#include "storage/OXJSONFileHandler.h"
#include "tools/factory/items/Items.h"

#include <future>

namespace ostrel::tools
{
namespace
{

namespace Names = ContentFolderAndFileNames;

// Replaces the plain JSON with its enciphered form under the same name, so the file must already
// have been written.
void encipher(const juce::File& file)
{
    juce::var description;
    if (OXJSONFileHandler::loadJSONIfExists(file, description).failed()
        || OXJSONFileHandler::saveEncipheredJSON(file, description).failed())
        throw std::runtime_error("Could not encipher " + file.getFullPathName().toStdString());
}

} // namespace

void writeFactoryTree(const Catalogue& catalogue, const juce::File& root, double pictureDetail)
{
    const auto getFolder = [&](const char* kind, int id, const juce::String& name)
    {
        root.getChildFile(kind).createDirectory(); // ahead of the jobs, which would race for it
        return root.getChildFile(kind).getChildFile(getFolderName(id, name));
    };

    // One space at a time, each with its playback systems in parallel: all spaces at once would hold four times the
    // memory for little more speed.
    for (const auto& space : catalogue.spaces)
    {
        const auto folder = getFolder(Names::spacesFolder, space.heading.id, space.heading.name);
        writeFiles(folder, makeFiles(space, pictureDetail));
        encipher(folder.getChildFile(Names::description));
    }

    // If this thread throws, the futures' destructors wait for their jobs, so none outlives the
    // catalogue it refers to. The folder is worked out on this thread, before its job starts.
    std::vector<std::future<void>> jobs;
    jobs.reserve(catalogue.headphones.size());
    for (const auto& headphones : catalogue.headphones)
        jobs.push_back(
            std::async(std::launch::async,
                       [&, folder = getFolder(Names::headphonesFolder, headphones.heading.id, headphones.heading.name)]
                       { writeFiles(folder, makeFiles(headphones, pictureDetail)); }));

    for (const auto& profile : catalogue.profiles)
        writeFiles(getFolder(Names::binauralProfilesFolder, profile.id, profile.name), makeFiles(profile));

    writeFiles(root.getChildFile(Names::compensationsFolder), makeFiles(catalogue.bundle));

    for (const auto& preset : catalogue.presets)
        writeFiles(root.getChildFile(Names::presetsFolder), makeFiles(preset));

    // get() rethrows what a job threw; without it a failed write would go unnoticed.
    for (auto& job : jobs)
        job.get();
}

} // namespace ostrel::tools
