#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
class SortedObject;

/** What spaces and headphone emulations have in common: the backend lists them and the browsers show them as tiles. */
struct ListedItemDescription
{
    /** The values of DescriptionType. */
    static constexpr int installedType = 0;
    static constexpr int previewType = 1;

    juce::int64 ID = 0;
    juce::int64 Sort = 0; ///< The position in the browsers' default order.
    int Version = 0;
    int DescriptionType = installedType;
    bool autoDownload = false; ///< The start-up routine fetches this preview in full.
    int Category = 0;          ///< A sum of flags.
    juce::String Name;
    juce::String Tooltip;
    juce::String TileImage;          ///< A link from the backend, a file name on disk, a picture key in the library.
    juce::String PreviewDialogImage; ///< Like TileImage.
    juce::String PreviewDialogText;
    juce::String CapturedBy;

    bool isFavourite = false; ///< Set by the library.
    bool isNew = false;       ///< Downloaded during this run and not selected since.
    juce::File folder;        ///< Where the description was read.

    /** Known from the backend's listing only: a description and two pictures. */
    bool isPreview() const noexcept { return DescriptionType == previewType; }

    /** Installed with its data files. */
    bool isPlayable() const noexcept { return DescriptionType == installedType; }

    /** The name of the item's folder, such as "12_Studio_1_2". */
    juce::String getFolderName() const;

protected:
    void readCommonFields(const juce::var& value);
    SortedObject writeCommonFields() const;
};

/** The display name of a single category flag; "None" for any other value. */
juce::String getSpaceCategoryName(int category);

} // namespace ostrel
