#include "ui/editor/common/SessionState.h"

#include "processor/VeridomeAudioProcessor.h"
#include "session/ContentStatusHandler.h"

namespace ostrel
{

SessionState SessionState::read(const VeridomeAudioProcessor& processor)
{
    const auto& session = processor.getContentStatusHandler();

    // Asked before the tokens: once an attempt is seen to be over, the tokens are its outcome.
    const auto signingIn = session.isLoginRunning();
    const auto tokens = session.getTokens();
    const auto hasBackend = session.getAPIWrapper()->hasBackend();

    return {.hasBackend = hasBackend,
            .offline = !hasBackend || processor.getStartUpState().offline,
            .synchronising = hasBackend && session.isStartUpRoutineRunning(),
            .signingIn = signingIn,
            .signedIn = tokens.loginSuccessful,
            .checkingForUpdates = session.isCheckForUpdatesRunning(),
            .userName = tokens.username};
}

} // namespace ostrel
