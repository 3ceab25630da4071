/*
 * Defines the settings pages and creates them in the order of the navigation. The constructors add
 * the rows from top to bottom and keep those that change; refresh then writes the present state of
 * the session, the settings or the processor into them. Whether an AudioStatusSource is present
 * tells the program from a plug-in, and so decides about the exchange row and the switch for
 * offline bounces.
 */
#include "ui/editor/settings/SettingsPages.h"

#include "constants/Product.h"
#include "constants/VersionNumber.h"
#include "storage/Locations.h"

namespace ostrel
{
namespace
{

// Without a source the device row keeps its first text and there is no exchange row. Members are
// initialised in the order of their declaration, so audioStatus is ready when exchange tests it,
// and the rows are added as device, rate, block, exchange.
class AudioPage : public SettingsPage
{
public:
    AudioPage(const ViewContext& viewContext, AudioStatusSource source)
        : SettingsPage(viewContext), audioStatus(std::move(source)),
          device(addFact("Audio device", "Chosen in your host")), rate(addFact("Sample rate")),
          block(addFact("Buffer size")), exchange(audioStatus ? &addFact("System audio exchange") : nullptr)
    {}

    void refresh(const SessionState&) override
    {
        // The row exists exactly when the source does, so this check also prevents the call of an
        // empty function, which would throw.
        if (exchange != nullptr)
        {
            const auto status = audioStatus();
            device.setDetail(status.deviceName.isEmpty() ? "None is open" : status.deviceName);
            exchange->setDetail(status.exchangeRunning ? "Running" : "Not running");
        }

        const auto sampleRate = context.processor.getSampleRate();
        // A processor that has not been prepared yet reports a rate of 0; both rows then show a
        // dash.
        const auto isKnown = sampleRate > 0.0;
        rate.setDetail(isKnown ? describeRate(sampleRate) : "-");
        block.setDetail(isKnown ? juce::String(context.processor.getBlockSize()) + " samples" : "-");
    }

private:
    static juce::String describeRate(double sampleRate)
    {
        const auto text = juce::String(juce::roundToInt(sampleRate)) + " Hz";
        // The check gets the exact rate; the rounding is for the text alone.
        return VeridomeAudioProcessor::isRateSupported(sampleRate)
                   ? text
                   : text + " is not supported: the audio passes through untouched";
    }

    const AudioStatusSource audioStatus;
    Row &device, &rate, &block;
    Row* const exchange;
};

class AccountPage : public SettingsPage
{
public:
    // Two rows stand for the state of the account, and refresh shows one of them at a time.
    explicit AccountPage(const ViewContext& viewContext)
        : SettingsPage(viewContext), signedOut(addAction("Not signed in", "What is installed plays without an account",
                                                         ControlTag::openSignIn, "Sign in")),
          signedIn(addAction("Signed in as", {}, ControlTag::signOut, "Sign out"))
    {
        addAction("Your account", "Manage it on the OSTREL website", ControlTag::accountLink, "Open");
        addAction("Downloaded content", "Remove it from this computer", ControlTag::deleteContent, "Delete...");
    }

    void refresh(const SessionState& session) override
    {
        signedIn.setDetail(session.userName);
        signedIn.setVisible(session.signedIn);
        signedOut.setVisible(!session.signedIn);
        signedOut.button->setEnabled(session.hasBackend);
        signedOut.setDetail(session.hasBackend ? "What is installed plays without an account"
                                               : "No OSTREL server is set up; what is installed plays without one");
        // Comes last, so that the layout follows the change of visible rows.
        layoutItems();
    }

private:
    Row &signedOut, &signedIn;
};

class VersionPage : public SettingsPage
{
public:
    // The updates row is added in the body to come after the installed version; a member
    // initialiser would put it first.
    explicit VersionPage(const ViewContext& viewContext) : SettingsPage(viewContext)
    {
        addFact("Installed version", juce::String(Product::name) + ", version " + Product::versionText);
        updates = &addAction("Updates", {}, ControlTag::checkForUpdates, "Check now");
    }

    void refresh(const SessionState& session) override
    {
        updates->button->setEnabled(session.hasBackend && !session.checkingForUpdates);
        // A missing server takes precedence over a running check; the stored offer is read when
        // neither applies.
        updates->setDetail(!session.hasBackend          ? "No OSTREL server is set up to ask"
                           : session.checkingForUpdates ? "Checking..."
                                                        : describeOffer());
    }

private:
    // The stored version is compared with the running one at each call, so an offer disappears
    // once that version is installed.
    juce::String describeOffer() const
    {
        const auto stored = context.processor.getSettings().get().newUpdateVersion;
        if (stored.isEmpty())
            return "Not checked yet";

        const VersionNumber offered(stored);
        return offered > VersionNumber(Product::versionText) ? "Version " + offered.toString() + " is available"
                                                             : "There was no newer version at the last check";
    }

    Row* updates = nullptr;
};

class OptionsPage : public SettingsPage
{
public:
    OptionsPage(const ViewContext& viewContext, bool hasHost)
        : SettingsPage(viewContext),
          zeroLatency(addSwitch("Zero latency",
                                "Switch it off to save processing power, for a few milliseconds of delay",
                                ControlTag::zeroLatency))
    {
        // The program has no host, so it gets no such row. This switch follows its parameter, and
        // refresh leaves it alone.
        if (hasHost)
            addSwitch(ParameterIndex::AutoBypassOnRender, "Keeps the effect out of your host's offline bounces");

        usageData = &addSwitch("Send usage data?", "Which rooms, features and options you use; never any audio",
                               ControlTag::sendUsageData);
    }

    void refresh(const SessionState&) override
    {
        const auto settings = context.processor.getSettings().get();
        // The settings decide: a click flips the switch at once, but if the setting has not
        // changed, the next refresh turns it back.
        zeroLatency.setOn(settings.zeroLatency);
        usageData->setOn(settings.sendUsageData);
    }

private:
    Row& zeroLatency;
    Row* usageData = nullptr;
};

class ResourcesPage : public SettingsPage
{
public:
    explicit ResourcesPage(const ViewContext& viewContext) : SettingsPage(viewContext)
    {
        addAction("Guided tour", "Eight short pages on what is where", ControlTag::showOnboarding, "Start");
        addAction("Online guide", "How to get the most from Ambirex", ControlTag::onlineGuideLink, "Open");
        addAction("Support", "Ask a question or report a bug", ControlTag::supportLink, "Open");
        addAction("Privacy statement", "What we collect, and why", ControlTag::privacyLink, "Open");
        // Read once, when the page is built, since this page has no refresh.
        addFact("Factory content", getFactoryRootFolder().getFullPathName());
    }
};

} // namespace

std::vector<std::unique_ptr<SettingsPage>> createSettingsPages(const ViewContext& context,
                                                               const AudioStatusSource& audioStatus)
{
    // showPage picks a page by its index, so this order must match both SettingsTabNames and
    // SettingsComponent::Page.
    std::vector<std::unique_ptr<SettingsPage>> pages;
    pages.push_back(std::make_unique<AudioPage>(context, audioStatus));
    pages.push_back(std::make_unique<AccountPage>(context));
    pages.push_back(std::make_unique<VersionPage>(context));
    // An empty source compares equal to nullptr, which here means that there is a host.
    pages.push_back(std::make_unique<OptionsPage>(context, audioStatus == nullptr));
    pages.push_back(std::make_unique<ResourcesPage>(context));
    return pages;
}

} // namespace ostrel
