/*
 * Forwards selections, sign-ins and session figures to a shared event tracker, and times the
 * session with a stopwatch that also counts bypassed time. endSession() reads the last settings
 * from the processor, which must still be alive then.
 */
#include "processor/reactions/UsageReporter.h"

#include "analytics/EventTracker.h"
#include "constants/DefaultEQ.h"
#include "processor/OXPluginProcessorBase.h"

namespace ostrel
{

UsageReporter::UsageReporter(std::shared_ptr<EventTracker> trackerToUse) : tracker(std::move(trackerToUse))
{
    setEnabled(false);
}

void UsageReporter::setEnabled(bool on)
{
    tracker->setEnabled(on);
}

void UsageReporter::reportSelection(const ContentDescription& content, bool roomEqEdited, float roominess)
{
    tracker->selectContent(content, roomEqEdited, roominess);
}

void UsageReporter::reportSignIn(int userId)
{
    // The user goes first so that the login already carries it.
    tracker->setUserId(userId);
    tracker->login();
}

void UsageReporter::startSession(bool bypassed)
{
    // Set before the clock starts, so that a session that opens bypassed counts as such from its
    // first moment.
    stopwatch.setRunning(bypassed);
    stopwatch.start();
}

void UsageReporter::setBypassed(bool bypassed) noexcept
{
    stopwatch.setRunning(bypassed);
}

void UsageReporter::endSession(const OXPluginProcessorBase& processor)
{
    constexpr double shortestSessionSeconds = 5.0;

    stopwatch.stop();

    if (stopwatch.getSeconds() <= shortestSessionSeconds)
        return;

    // An equaliser that is switched off counts as unedited, whatever its text says.
    const auto outputEqEdited = processor.isParameterOn(ParameterIndex::OutputEQ)
                                && !processor.getNonParamValue(kOutputEQ).toString().equalsIgnoreCase(DefaultEQText);

    tracker->timerEvent(stopwatch.getSeconds(), stopwatch.getTotalRunningSeconds(), outputEqEdited,
                        processor.getParameterRealValue(ParameterIndex::CompensationMix) / 100.0f,
                        processor.getNonParamValue(kHeadphoneCompensation),
                        processor.getParameterRealValue(ParameterIndex::Balance));
}

} // namespace ostrel
