#pragma once

#include "bench/peers/PeerConvolvers.h"

#include <benchmark/benchmark.h>

namespace ostrel::bench
{

inline constexpr int sampleRate = 48000;

/** Plays ten seconds of noise through `process` in each iteration. Reports `core%`, the CPU time of all threads as a
   share of the audio's duration, and `p99/mean`, the 99th-percentile block against the mean one. */
void measureBlocks(benchmark::State& state, int blockSize, const ProcessBlock& process);

/** The same, taking turns with both peers, which convolve with `response`; fails if one of them gets it wrong. Also
    reports their `zita%` and `juce%`, and `vs_peer`: the CPU time of `process` against that of the cheaper one. */
void compareWithPeers(benchmark::State& state, const BinauralResponse& response, int blockSize,
                      const ProcessBlock& process);

} // namespace ostrel::bench
