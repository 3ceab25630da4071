/*
 * Places controls inwards from both ends of the bar, with the presets in the middle, and mirrors
 * the session in them. showSession shows or hides the sign-in button and the offline sign and then
 * calls resized, because the row on the right closes up around hidden controls. Toggle states that
 * come from outside are set without a notification, so they are not reported as clicks.
 */
#include "ui/editor/main/TopBarComponent.h"

#include "ui/editor/common/Layout.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{

TopBarComponent::TopBarComponent(const ViewContext& context, OXPresetManagerComponent::ErrorReporter reportPresetError)
    : power(context.processor.getPublicParameters(), getParameterId(ParameterIndex::PluginState), ControlTag::none,
            context.getImage("VERIDOME_ONOFF_png")),
      makerLogo(context.getImage("Logo_white_svg")), productLogo(context.getImage("Ambirex_2_svg")),
      offlineSign(context.getImage("noInternet_png")),
      presets(context.images, context.processor.getPresetsManager(), std::move(reportPresetError)),
      signIn(ControlTag::openSignIn, "Sign in", juce::URL()),
      synchronise(ControlTag::synchronise, context.getImage("VERIDOEM_synchronize_png")),
      feedback(ControlTag::supportLink, context.getImage("VERIDOME_feedback_png")),
      settings(ControlTag::settings, context.getImage("VERIDOEM_settings_png"))
{
    setOpaque(true);
    context.addControl(*this, power, "Power", "Switch the processing on, or bypass it to hear the plain signal");
    addAndMakeVisible(makerLogo);
    addAndMakeVisible(productLogo);
    addAndMakeVisible(presets);

    signIn.setFont(Fonts::regular(), false);
    context.addControl(*this, signIn, "Sign in", "Sign in to download more spaces and headphones");

    offlineSign.setTitle("Offline");
    offlineSign.setTooltip("Offline: everything that is installed still plays");
    // Stays hidden until showSession reports an offline session.
    addChildComponent(offlineSign);

    context.addControl(*this, synchronise, "Synchronise", "Look for new content, news and updates");
    context.addControl(*this, feedback, "Feedback", "Report a problem or tell us what you think");
    context.addControl(*this, settings, "Settings", "Audio, account, version, options and help");
}

void TopBarComponent::showSession(const SessionState& session)
{
    signIn.setVisible(session.hasBackend && !session.signedIn);
    offlineSign.setVisible(session.offline);
    synchronise.setEnabled(session.hasBackend);
    synchronise.setToggleState(session.synchronising, juce::dontSendNotification);
    resized();
}

void TopBarComponent::showSettingsOpen(bool isOpen)
{
    settings.setToggleState(isOpen, juce::dontSendNotification);
}

void TopBarComponent::paint(juce::Graphics& g)
{
    // The component is declared opaque, so this fill has to cover all of it.
    g.fillAll(juce::Colours::black);
}

void TopBarComponent::resized()
{
    // Moves the child without resizing it; the child's own width decides how much of the row it
    // takes.
    const auto place = [this](juce::Component& child, juce::Rectangle<int> slot)
    { child.setCentrePosition(slot.getCentreX(), getHeight() / 2); };

    auto row = getLocalBounds().withTrimmedLeft(Layout::margin).withTrimmedRight(Layout::margin / 2);
    for (auto* child : std::initializer_list<juce::Component*>{&power, &makerLogo, &productLogo})
    {
        place(*child, row.removeFromLeft(child->getWidth()));
        row.removeFromLeft(16);
    }

    // Has to come before the loop, which reads the width.
    signIn.setSize(56, 24);
    // Works inwards from the right edge, so settings is outermost. A hidden control takes no slot;
    // one 30 pixels wide takes 36, which leaves 3 on either side.
    for (auto* child :
         std::initializer_list<juce::Component*>{&settings, &feedback, &synchronise, &offlineSign, &signIn})
        if (child->isVisible())
            place(*child, row.removeFromRight(child->getWidth() + 6));

    // Centred in the whole bar, not in what is left of the row, so it stays put when the sign-in
    // button comes or goes.
    place(presets, getLocalBounds());
}

} // namespace ostrel
