#pragma once

#include "bench/peers/PeerConvolvers.h"

#include <benchmark/benchmark.h>

namespace ostrel::bench
{

inline constexpr int sampleRate = 48000;

/** Plays ten seconds of noise through `process` in each iteration, in blocks of a power of two, and reports:

    - `core%`: the CPU time of all threads as a share of the audio's duration.
    - `p99/mean`: the 99th-percentile block against the mean one, each block counted with its median over the
   iterations.
    - `raw_p99/mean`: the same within single iterations. An interrupt can take several times as long as a small block,
   so this says as much about the machine as about the code.
*/
void measureBlocks(benchmark::State& state, int blockSize, const ProcessBlock& process);

/** The same, taking turns with both peers, which convolve with `response`; fails if one of them gets it wrong. Also
    reports their `zita%` and `juce%`, and `vs_peer`: the CPU time of `process` against that of the cheaper one. */
void compareWithPeers(benchmark::State& state, const BinauralResponse& response, int blockSize,
                      const ProcessBlock& process);

/** What the process holds on its heap now. */
double getHeapMegabytes();

} // namespace ostrel::bench
