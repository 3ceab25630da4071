#pragma once

#include "ui/editor/common/SessionState.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/dialogs/UpdateDialog.h"

namespace ostrel
{

/** The update dialog, and when it is due: for a newer version that was not skipped, and in answer to a check. */
class UpdateNotice : public UpdateDialog
{
public:
    explicit UpdateNotice(const ViewContext& viewContext);

    /** Takes the offer stored in the settings as if it had just arrived. */
    void takeStoredOffer();

    /** Asks the backend, at the user's request. Whatever it answers is due. */
    void check();

    void offerArrived(const SoftwareUpdateDescription& offer);
    void showSession(const SessionState& session);

    /** Called when a check has ended without an answer. */
    std::function<void()> onCheckFailed;

    /** Called when the dialog is due, to show it at once or in its turn. Set it before the first offer arrives. */
    std::function<void()> onDue;

private:
    enum class Check
    {
        none,
        running,
        ended
    };

    const ViewContext context;
    Check state = Check::none;
};

} // namespace ostrel
