#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{
class UserTreeLock;

/** A private, hidden folder in which the successor of a folder of the user tree is built. It lies beside that folder,
    so that swapping the two is a matter of renaming, and it is deleted with this object. */
class StagingFolder
{
public:
    /** `parent` holds, or is to hold, the folder that will be replaced. */
    explicit StagingFolder(const juce::File& parent);
    ~StagingFolder();

    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    /** False if the folder could not be made; its children are then empty files, which cannot be written. */
    bool isValid() const { return folder != juce::File(); }

    juce::File getChild(const juce::String& name) const;

    /** Puts `prepared`, which lies in this folder, in the place of `target`. A failure leaves the target as it was. */
    bool swapIn(const juce::File& prepared, const juce::File& target, const UserTreeLock&) const;

    /** Cleans up in `parent` after a crash: puts back a folder whose successor never took its place, and deletes
        staging folders that are too old to be in use. */
    static void recover(const juce::File& parent, const UserTreeLock&);

    /** True for a staging folder, and for a folder that has been set aside during a swap. */
    static bool isWorkFolder(const juce::File& folder);

private:
    juce::File folder;
};
} // namespace ostrel
