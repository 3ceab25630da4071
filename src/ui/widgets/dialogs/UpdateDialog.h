#pragma once

#include "constants/VersionNumber.h"
#include "ui/widgets/dialogs/OverlayDialog.h"
#include "ui/widgets/panels/CategoryContentWrap.h"

namespace ostrel
{

struct SoftwareUpdateDescription;

/** Shows the running and the offered version: an offer to download or skip, or word that there is nothing newer. */
class UpdateDialog : public OverlayDialog
{
public:
    explicit UpdateDialog(const MRImagesContainer& images);

    /** Stores the offered version and its download link, and refreshes. */
    void setVersions(const SoftwareUpdateDescription& offer);

    /** Brings the texts and the buttons into line with the stored offer. */
    void refresh();

    /** True when the running version is at least the offered one. */
    bool isLatestVersion() const;

    const juce::String& getDownloadLink() const noexcept { return downloadLink; }

    /** Each runs when its button has closed the dialog. The owner opens the link or stores the choice. */
    std::function<void()> onDownload, onSkipVersion;

private:
    VersionNumber offeredVersion;
    juce::String downloadLink;
    OXComponentWithBackgroundImg logo;
    juce::Label titleLabel, messageLabel, runningValue, offeredValue;
    SettingsRow runningRow{"Installed version"}, offeredRow{"Available version"};
    CategoryContentWrap versions;
    OXKickButton downloadButton, skipButton, closeButton;
};

} // namespace ostrel
