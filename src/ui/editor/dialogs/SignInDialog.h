#pragma once

#include "ui/editor/common/SessionState.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

/** The sign-in form. It opens only when asked for, and may be closed at any moment. */
class SignInDialog : public OverlayDialog
{
public:
    explicit SignInDialog(const ViewContext& viewContext);

    /** Shows the form, ready for typing. */
    void open();

    /** Hands what was typed to the processor, or says what is missing. */
    void submit();

    /** Once an attempt is over, the form closes or says why it failed. */
    void showSession(const SessionState& session);

private:
    void visibilityChanged() override;
    void setUpField(juce::TextEditor& field, juce::Label& caption, const juce::String& title, int top);
    void setWaiting(bool waiting);
    void showProblem(const juce::String& problem);

    const ViewContext context;
    bool isWaiting = false;
    OXComponentWithBackgroundImg logo;
    juce::Label introduction, userNameCaption, passwordCaption, message;
    juce::TextEditor userName, password;
    OXKickButton signIn, cancel;
    OXHyperlinkButtonWithgTag accountLink;
};

} // namespace ostrel
