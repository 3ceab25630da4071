#pragma once

#include "bench/peers/PeerConvolvers.h"

#include <benchmark/benchmark.h>

namespace ostrel::bench
{

inline constexpr int sampleRate = 48000;

/** The turns of a comparison in real time: three seconds for each contestant. */
inline constexpr int pacedTurns = 3;

/** How one block follows another. */
enum class Pacing
{
    /** Each block as soon as the one before is done, ten seconds of audio in a turn: the cost with warm caches. */
    flatOut,
    /** Each block at its time, a second in a turn, the thread asleep in between as a host's audio callback is, while
        the caches cool. */
    realTime,
};

/** Plays ten seconds of noise through `process` in each iteration, in blocks of a power of two, and reports:

    - `core%`: the CPU time of all threads as a share of the audio's duration.
    - `p99/mean`: the 99th-percentile block against the mean one, each block counted with its median over the
   iterations.
    - `raw_p99/mean`: the same within single iterations. An interrupt can take several times as long as a small block,
   so this says as much about the machine as about the code.
*/
void measureBlocks(benchmark::State& state, int blockSize, const ProcessBlock& process);

/** The same, paced as `pacing` says, taking turns with both peers, which convolve with `response`, and with a
    processor that leaves the block as it is; fails if a peer gets the convolution wrong. Also reports their `zita%`,
    `juce%` and `nothing%`, and `vs_peer`: the CPU time of `process` against that of the cheaper peer. `nothing%` is
    what the harness itself costs, in the same terms: waking up, filling the block and reading the clocks. */
void compareWithPeers(benchmark::State& state, const BinauralResponse& response, int blockSize,
                      const ProcessBlock& process, Pacing pacing);

/** What the process holds on its heap now. */
double getHeapMegabytes();

} // namespace ostrel::bench
