/*
 * Decides when the update dialog is due and reports a check that brought no offer. A check moves
 * the state from none to running; an arriving offer resets it, while a session that stops checking
 * first moves it to ended and queues a verdict.
 */
#include "ui/editor/dialogs/UpdateNotice.h"

#include "session/ContentStatusHandler.h"
#include "storage/WebLink.h"

namespace ostrel
{

UpdateNotice::UpdateNotice(const ViewContext& viewContext) : UpdateDialog(viewContext.images), context(viewContext)
{
    onDownload = [this] { openWebLink(getDownloadLink()); };
    onSkipVersion = [this] { context.processor.getSettings().setSkipThisVersion(true); };
}

void UpdateNotice::takeStoredOffer()
{
    const auto stored = context.processor.getSettings().get();
    offerArrived({VersionNumber(stored.newUpdateVersion), stored.newUpdateLink, {}});
}

void UpdateNotice::check()
{
    state = Check::running;
    // Asking by hand cancels an earlier skip.
    context.processor.getSettings().setSkipThisVersion(false);
    context.processor.getContentStatusHandler().startCheckForUpdates();
}

void UpdateNotice::offerArrived(const SoftwareUpdateDescription& offer)
{
    setVersions(offer);

    // Reads and resets the state in one step. An offer that answers a check is due even if it is
    // the installed version or was skipped.
    const auto wasAskedFor = std::exchange(state, Check::none) != Check::none;
    if (wasAskedFor || (!isLatestVersion() && !context.processor.getSettings().get().skipThisVersion))
        onDue();
}

void UpdateNotice::showSession(const SessionState& session)
{
    if (state != Check::running || session.checkingForUpdates)
        return;

    // An offer may still wait in the processor's queue, so the verdict takes its place behind it.
    state = Check::ended;
    context.processor.postToEditor(
        [self = SafePointer(this)](EditorListener&)
        {
            // The dialog may be gone by now, an offer may have reset the state to none, or a new
            // check may have set it to running; in these cases there is no failure to report.
            if (self != nullptr && self->state == Check::ended)
            {
                self->state = Check::none;
                self->onCheckFailed();
            }
        });
}

} // namespace ostrel
