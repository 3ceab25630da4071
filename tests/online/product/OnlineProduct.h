#pragma once

#include "content/VeridomeDCLoader.h"
#include "processor/VeridomeAudioProcessor.h"
#include "session/ContentStatusHandler.h"
#include "tests/host/Playing.h"
#include "tools/backend/BackendStandIn.h"

namespace ostrel::test
{

/** The real processor with its factory content, and the backend's stand-in for it to talk to. For the message thread
    of a sandbox. What waits, throws when it waits in vain. */
class OnlineProduct
{
public:
    OnlineProduct();

    /** Ends the processor, if there is one, and builds another, whose start-up routine then runs. */
    void launch();

    /** Runs the message loop until no sign-in, routine or download is under way. */
    void settle();

    /** Runs the message loop until the stand-in has been asked for the step. */
    void awaitRequest(tools::Step step);

    // Each of these settles.

    void restart();
    void signIn(const char* password = tools::BackendStandIn::password);
    void synchronise();
    void downloadSpace(juce::int64 id);

    /** What the processor makes of the same noise every time, once all that is selected plays. */
    Audio listen();

    bool isSignedIn() const { return getSession().getTokens().loginSuccessful; }
    ContentStatusHandler& getSession() const { return processor->getContentStatusHandler(); }
    VeridomeDCLoader& getLibrary() const { return processor->getContentLibrary(); }

    const juce::ScopedJuceInitialiser_GUI messages;
    tools::BackendStandIn backend;
    std::unique_ptr<VeridomeAudioProcessor> processor;
};

} // namespace ostrel::test
