/*
 * Keeps favourite IDs and names in memory and in an XML file. A change is applied to a fresh copy
 * of the file under the user tree lock, then separately to the names in memory, so what other
 * instances have saved reaches memory only through load().
 */
#include "content/library/Favourites.h"

#include "constants/RecordKeys.h"
#include "content/files/ContentLocations.h"
#include "content/files/UserTreeLock.h"
#include "storage/UnreadableFile.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"

namespace ostrel
{
void Favourites::load(const UserTreeLock&)
{
    const auto file = getFavouritesFile(kind);
    const UnreadableFile found(file);
    auto stored = read(file);

    if (!stored.has_value())
        found.keepAside();

    // Taken after the file has been read, so that contains() does not wait for the disk.
    const std::scoped_lock lock(mutex);
    names = std::move(stored).value_or(Names());
}

bool Favourites::contains(juce::int64 id) const
{
    const std::scoped_lock lock(mutex);
    return names.contains(id);
}

void Favourites::set(juce::int64 id, const juce::String& name, bool on)
{
    // Run twice, on the file's names and on those in memory. Adding keeps a name that is already
    // there: if 5 is stored as "A", adding 5 as "B" leaves "A".
    const auto change = [&](Names& target)
    {
        if (on)
            target.emplace(id, name);
        else
            target.erase(id);
    };

    const auto file = getFavouritesFile(kind);
    // Held from the read to the write; a save by another holder in between would be overwritten.
    const UserTreeLock treeLock;
    const UnreadableFile found(file);
    auto stored = read(file);

    // A file that could not be read, nor then kept aside, is left as it is.
    if (stored.has_value() || !found.existed() || found.keepAside() != juce::File())
    {
        auto toWrite = std::move(stored).value_or(Names());
        change(toWrite);
        write(file, toWrite);
    }

    const std::scoped_lock lock(mutex);
    change(names);
}

std::optional<Favourites::Names> Favourites::read(const juce::File& file)
{
    const auto root = loadXmlFile(file, getFavouritesVocabulary());
    if (root == nullptr || root->getTagName() != FavouritesKeys::root.toString())
        return std::nullopt;

    Names stored;
    // An element without an ID is stored under -1, and of two elements with the same ID the first
    // wins.
    for (const auto* child : root->getChildIterator())
        if (!child->isTextElement())
            stored.emplace(child->getStringAttribute(FavouritesKeys::id, "-1").getLargeIntValue(),
                           child->getStringAttribute(FavouritesKeys::name));

    return stored;
}

void Favourites::write(const juce::File& file, const Names& namesToWrite)
{
    juce::XmlElement root(FavouritesKeys::root);
    int position = 0;

    for (const auto& [id, name] : namesToWrite)
    {
        auto* child = root.createNewChildElement(FavouritesKeys::childPrefix.toString() + juce::String(position++));
        // Written as text so that all 64 bits survive; getLargeIntValue() reads it back.
        child->setAttribute(FavouritesKeys::id, juce::String(id));
        child->setAttribute(FavouritesKeys::name, name);
    }

    saveXmlFile(file, root);
}
} // namespace ostrel
