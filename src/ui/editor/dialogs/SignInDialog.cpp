/*
 * Builds the sign-in form on an overlay panel and sees one attempt through from typing to outcome.
 * The submit() method validates the fields, locks the form by way of setWaiting() and hands the
 * credentials to the processor, which answers later through showSession(). The isWaiting flag ties
 * the two together: it blocks a second attempt, and its fall from true to false without a
 * signed-in session is what counts as a failure. The user name stays in its field between
 * openings, while the password is wiped whenever the dialog's visibility changes.
 */
#include "ui/editor/dialogs/SignInDialog.h"

#include "ui/editor/common/Drawing.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{

constexpr int left = 38;
constexpr int width = 244;
constexpr juce::juce_wchar bullet = 0x2022;

} // namespace

SignInDialog::SignInDialog(const ViewContext& viewContext)
    : OverlayDialog(dialogVeil, viewContext.getImage("Frame_5_png"), {320, 433}), context(viewContext),
      logo(context.getImage("Logo_white_svg")), password({}, bullet),
      signIn(ControlTag::signIn, context.getImage("VERIDOME_trigger_login_png")),
      cancel(ControlTag::none, context.getImage("VERIDOME_trigger_L_png")),
      accountLink(ControlTag::accountLink, "No account, or forgot your password?", juce::URL())
{
    logo.setCentrePosition(panel.getWidth() / 2, 46);
    panel.addAndMakeVisible(logo);

    styleLabel(introduction, Fonts::regular(), Palette::secondaryText, juce::Justification::centredTop);
    introduction.setText("Sign in to download more spaces and headphones. What is installed plays without an account.",
                         juce::dontSendNotification);
    introduction.setBounds(left, 72, width, 50);
    panel.addAndMakeVisible(introduction);

    setUpField(userName, userNameCaption, "User name", 150);
    setUpField(password, passwordCaption, "Password", 210);

    styleLabel(message, Fonts::regular(), Palette::warning, juce::Justification::centred);
    message.setBounds(left, 244, width, 52);
    panel.addAndMakeVisible(message);

    signIn.setTextColour(juce::Colours::black);
    signIn.setTopLeftPosition(left, 302);
    context.addControl(panel, signIn, "Submit");

    cancel.setTopLeftPosition(left, 338);
    addClosingButton(cancel, "Not now");

    accountLink.setFont(Fonts::regular(), false);
    accountLink.setBounds(left, 384, width, 20);
    context.addControl(panel, accountLink, "Account page", "Open the account page in your browser");

    // Gives the button its first text as well as its enabled state, since the constructor sets
    // neither by itself.
    setWaiting(false);
}

void SignInDialog::setUpField(juce::TextEditor& field, juce::Label& caption, const juce::String& title, int top)
{
    styleLabel(caption, Fonts::regular(), Palette::secondaryText);
    caption.setText(title, juce::dontSendNotification);
    // The caption ends one pixel above its field: for a top of 150 it covers 129 to 149.
    caption.setBounds(left, top - 21, width, 20);
    panel.addAndMakeVisible(caption);

    field.setTitle(title);
    field.setFont(Fonts::regular(13.0f));
    field.setJustification(juce::Justification::centredLeft);
    field.setIndents(8, 0);
    field.setColour(juce::TextEditor::textColourId, Palette::text);
    field.setColour(juce::TextEditor::backgroundColourId, Palette::background);
    field.setColour(juce::TextEditor::outlineColourId, Palette::outline);
    field.setColour(juce::TextEditor::focusedOutlineColourId, Palette::accent);
    field.setColour(juce::TextEditor::highlightColourId, Palette::highlight);
    field.setColour(juce::CaretComponent::caretColourId, Palette::text);
    field.setBounds(left, top, width, 28);
    field.onReturnKey = [this] { submit(); };
    // Hiding runs visibilityChanged(), so Escape also wipes a half-typed password.
    field.onEscapeKey = [this] { setVisible(false); };
    panel.addAndMakeVisible(field);
}

void SignInDialog::open()
{
    // Removes the message of an earlier attempt, which would otherwise greet the user again.
    showProblem({});
    show();
    // JUCE expects a component to be on screen before it takes the focus. A user name kept from
    // last time sends the caret straight to the password.
    if (isShowing())
        (userName.isEmpty() ? userName : password).grabKeyboardFocus();
}

void SignInDialog::submit()
{
    // The Return key arrives here even while the button is disabled, so the flag has to be tested
    // as well.
    if (isWaiting)
        return;

    // Blanks around a user name are dropped, but a password is taken as typed, because blanks may
    // belong to it.
    if (userName.getText().trim().isEmpty() || password.isEmpty())
        return showProblem("Enter your user name and your password.");

    showProblem({});
    setWaiting(true);
    context.processor.signIn(userName.getText().trim(), password.getText());
    password.clear();
}

void SignInDialog::showSession(const SessionState& session)
{
    // Must be read before setWaiting() overwrites the flag. With true before and signingIn now
    // false, an attempt has just ended; with false before, the session changed for another reason
    // and no failure is reported.
    const auto wasWaiting = isWaiting;
    setWaiting(session.signingIn);

    if (session.signedIn)
        setVisible(false);
    else if (wasWaiting && !isWaiting)
        showProblem(session.offline ? "Sign-in failed: the OSTREL server cannot be reached."
                                    : "Sign-in failed. Check your user name, your password and your connection.");
}

void SignInDialog::visibilityChanged()
{
    OverlayDialog::visibilityChanged();
    password.clear();
}

void SignInDialog::setWaiting(bool waiting)
{
    isWaiting = waiting;
    signIn.setEnabled(!waiting);
    signIn.setButtonText(waiting ? "Signing in..." : "Sign in");
}

void SignInDialog::showProblem(const juce::String& problem)
{
    message.setText(problem, juce::dontSendNotification);
}

} // namespace ostrel
