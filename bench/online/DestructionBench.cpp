#include "tests/online/product/OnlineProduct.h"
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

namespace ostrel::test
{
namespace
{

using tools::Step;

/** How long a host waits for the processor to go while a step, and the analytics service too, keep it waiting.
    Target: under a second. */
void destroyWhileStalled(benchmark::State& state, Step step)
{
    for ([[maybe_unused]] const auto iteration : state)
    {
        const Sandbox sandbox;
        OnlineProduct product;
        product.restart();
        product.backend.setFault(step, tools::Fault::stall);
        product.backend.setFault(Step::event, tools::Fault::stall);
        product.processor->signIn(tools::BackendStandIn::username, tools::BackendStandIn::password);
        product.awaitRequest(step);

        const auto start = std::chrono::steady_clock::now();
        product.processor.reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void runThreeTimes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(destroyWhileStalled, login, Step::login)->Apply(runThreeTimes);
BENCHMARK_CAPTURE(destroyWhileStalled, listing, Step::spaces)->Apply(runThreeTimes);
BENCHMARK_CAPTURE(destroyWhileStalled, picture, Step::picture)->Apply(runThreeTimes);
BENCHMARK_CAPTURE(destroyWhileStalled, package, Step::spacePackage)->Apply(runThreeTimes);

} // namespace
} // namespace ostrel::test
