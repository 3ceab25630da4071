#pragma once

#include "ui/editor/common/SessionState.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/dialogs/UpdateDialog.h"

namespace ostrel
{

/** The update dialog, and when it shows: for a newer version that was not skipped, and in answer to a check. */
class UpdateNotice : public UpdateDialog
{
public:
    /** Starts from the offer in the settings. */
    explicit UpdateNotice(const ViewContext& viewContext);

    /** Asks the backend, at the user's request. Whatever it answers is shown. */
    void check();

    void offerArrived(const SoftwareUpdateDescription& offer);
    void showSession(const SessionState& session);

    /** Called when a check has ended without an answer. */
    std::function<void()> onCheckFailed;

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
