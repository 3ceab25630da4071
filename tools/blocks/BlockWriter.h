#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ostrel::tools
{

/** The taps of a filter, which may be fewer than there is room for. */
using Taps = std::vector<float>;

/** One part (direct or diffuse) of a space with one playback system, in the time domain.

    With H = `earlyPartitionCount` * `frameSize`, an ear hears, one frame late,
    sum over inputs and SH channels of (input * early * decoder) + (sum of the inputs * late) delayed by H.

    A block counts as silent if the first `frameSize` taps of `early[0][0]` are all zero.
*/
struct EncoderFilters
{
    int sampleRate = 48000;

    /** 64, 192, 448, ...; the same as the decoder's. */
    int frameSize = 64;

    /** At least 2 if the late filters are longer than H. */
    int earlyPartitionCount = 32;

    /** [input][SH channel in ACN order]: one or two inputs of (order + 1)² filters, each of at most H taps. */
    std::vector<std::vector<Taps>> early;

    /** [ear]: none, one or two filters of any length. */
    std::vector<Taps> late;
};

/** A binaural profile in the time domain. */
struct DecoderFilters
{
    int sampleRate = 48000;
    int frameSize = 64;

    /** [ear][SH channel in ACN order]: two ears of (order + 1)² filters, each of at most 128 taps. */
    std::vector<std::vector<Taps>> ears;
};

/** The image of an "ENC" render file. Throws std::invalid_argument if the filters break the limits above. */
juce::MemoryBlock writeEncoderBlock(const EncoderFilters& filters);

/** The image of a "DEC" render file; at order 5 and frame size 64 it has the header and the size of the built-in ones.
    Throws std::invalid_argument if the filters break the limits above. */
juce::MemoryBlock writeDecoderBlock(const DecoderFilters& filters);

/** Sets the payload length and the CRC of an image of at least 12 bytes to match what it now holds. */
void sealBlock(juce::MemoryBlock& block);

} // namespace ostrel::tools
