#pragma once

#include "content/records/NewsDescription.h"

#include <mutex>
#include <optional>

namespace ostrel
{
class MRImagesContainer;

/** The one news item of the user tree. Any thread but the audio thread. */
class NewsBoard
{
public:
    /** Takes the first JSON file of the news folder, if it parses, and puts the folder's pictures into the store. */
    void reload(MRImagesContainer& images);

    std::optional<NewsDescription> get() const;

    /** Here and in the file. */
    void markRead();

    void clear();

    /** The file that the download manager writes. Creates its folder. */
    static juce::File getNewsFile();

private:
    mutable std::mutex mutex;
    std::optional<NewsDescription> item;
};
} // namespace ostrel
