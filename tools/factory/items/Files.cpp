/*
 * Helpers that build an item's files in memory, as bytes keyed by relative path, and then write
 * them to a folder.
 */
#include "tools/factory/items/Files.h"

#include "storage/Json.h"
#include "tools/factory/pictures/Picture.h"

namespace ostrel::tools
{

juce::var makeObject(std::initializer_list<juce::NamedValueSet::NamedValue> members)
{
    const juce::DynamicObject::Ptr object = new juce::DynamicObject;
    for (const auto& member : members)
        object->setProperty(member.name, member.value);
    return object.get();
}

juce::MemoryBlock toBytes(const juce::String& text)
{
    // The count leaves out the terminating zero, so none ends up in the file.
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

juce::MemoryBlock toJsonBytes(const juce::var& value)
{
    return toBytes(toJsonText(value));
}

void addPicture(Files& files, const PictureFormat& format, const Scene& scene, double detail)
{
    // Rounding before doubling keeps both sides even, so the picture halves exactly: 148 at detail
    // 0.3 gives 44, drawn at 88.
    const Picture picture(scene, 2 * juce::roundToInt(format.width * detail),
                          2 * juce::roundToInt(format.height * detail));
    files[format.name + "2x.jpg"] = picture.toJpeg();
    files[format.name + ".jpg"] = picture.halved().toJpeg();
}

void writeFiles(const juce::File& folder, const Files& files)
{
    for (const auto& [path, bytes] : files)
    {
        const auto file = folder.getChildFile(path);
        // Creates the parent first, since a path may contain subfolders.
        if (file.getParentDirectory().createDirectory().failed()
            || !file.replaceWithData(bytes.getData(), bytes.getSize()))
            throw std::runtime_error("Could not write " + file.getFullPathName().toStdString());
    }
}

} // namespace ostrel::tools
