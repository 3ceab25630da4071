/*
 * Drives a processor through its session and pumps the message loop until the work that was set
 * off has ended. The constructor only prepares content and backend; launch must build the
 * processor before the other methods use it.
 */
#include "tests/online/product/OnlineProduct.h"

#include "content/VeridomeDCParserDownloader.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{

// Throws instead of recording a failure, so that a test stops here and does not go on with a
// half-finished state.
void await(const std::string& what, const std::function<bool()>& condition)
{
    if (!pumpUntil(condition))
        throw std::runtime_error("Waited in vain for " + what);
}

} // namespace

OnlineProduct::OnlineProduct()
{
    useFactoryContent();
    backend.useInThisProcess(getSandboxFolder());
}

void OnlineProduct::launch()
{
    // Ended before the next is built; the assignment alone would have both alive for a while,
    // sharing the user's files.
    processor.reset();
    processor = std::make_unique<VeridomeAudioProcessor>(VeridomeAudioProcessor::Role::plugIn);
    prepare(*processor, 48000.0);
}

void OnlineProduct::settle()
{
    // In this order, because each starts the next before it ends.
    await("the session to settle",
          [this]
          {
              return !getSession().isLoginRunning() && !getSession().isStartUpRoutineRunning()
                     && processor->getDownloader().getDownloadProgress().empty();
          });
}

void OnlineProduct::awaitRequest(tools::Step step)
{
    await(std::string(getName(step)), [&] { return !backend.getRequests(step).empty(); });
}

void OnlineProduct::restart()
{
    launch();
    settle();
}

void OnlineProduct::signIn(const char* password)
{
    processor->signIn(tools::BackendStandIn::username, password);
    settle();
}

void OnlineProduct::synchronise()
{
    processor->startStartUpRoutine();
    settle();
}

void OnlineProduct::downloadSpace(juce::int64 id)
{
    // The download needs the library's entry for the room, so the listing must have arrived first.
    const auto preview = getLibrary().getSpace(id);

    if (preview == nullptr)
        throw std::runtime_error("There is no space " + std::to_string(id));

    getSession().startDownload(id, eDCType::Spaces, *preview);
    // A download that is still starting may not show in the progress yet, and settling at once
    // could take that for the end.
    await("the download to start", [&] { return !getSession().isDownloadStarting(id); });
    settle();
}

Audio OnlineProduct::listen()
{
    playUntilSteady(*processor);
    return play(*processor, makeNoise(2, 8000));
}

} // namespace ostrel::test
