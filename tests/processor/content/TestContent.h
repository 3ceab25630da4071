#pragma once

#include "tests/dsp/StageSignals.h"
#include "tests/dsp/rooms/SyntheticRoom.h"

// A small factory tree of noise, different at each rate, and what the product must make of it. The files are written
// and the sound is computed from the same filters, with none of the product's signal path. The default profile's files
// differ from the decoder that the product carries, and the sound of that profile is computed from the latter.

namespace ostrel::test
{

namespace ids
{
inline constexpr juce::int64 studio = 11;      ///< The default space.
inline constexpr juce::int64 studioNear = 111; ///< Its default playback system.
inline constexpr juce::int64 studioFar = 112;
inline constexpr juce::int64 hall = 12;
inline constexpr juce::int64 hallStage = 121;
inline constexpr juce::int64 defaultProfile = 21;
inline constexpr juce::int64 ownProfile = 22;
inline constexpr juce::int64 emulation = 31;
inline constexpr juce::int64 compensation = 41;
} // namespace ids

/** Rooms that ring for about 30 ms. */
inline constexpr RoomShape shortRoom{.order = 5};

/** Writes every item of `ids` into the factory root. */
void installTestContent(const RoomShape& shape = shortRoom);

/** What is selected, and how the parameters stand. */
struct Sound
{
    int sampleRate = 48000; ///< 44100 or 48000.
    juce::int64 playbackSystem = ids::studioNear;
    juce::int64 profile = ids::defaultProfile; ///< Heard through the product's built-in decoder.
    int order = 3;
    bool realTimeEngine = false;
    double ambience = 1.0;
    bool emulation = false;       ///< In place of the space.
    double compensationMix = 0.0; ///< From 0 to 1; with no compensation selected, 0.
    double volumeDb = 0.0;
    int latency = 0;

    auto operator<=>(const Sound&) const = default;
};

/** The response of the space alone. */
BinauralResponse computeRoomResponse(const Sound& sound, const RoomShape& shape = shortRoom);

/** What the whole chain must make of a stereo input, with flat equalisers and the balance in the middle. */
Audio computeOutput(const Audio& input, const Sound& sound);

/** The user's state file. */
juce::File getStateFile();

/** Writes a state file from literal text: the attributes of "NonParData", and the children of both parameter trees. */
void writeStateFile(const juce::String& nonParameterData, const juce::String& parameters = {},
                    const juce::String& privateParameters = {});

/** The user's settings file. */
juce::File getSettingsFile();

/** Replaces a file's text, creating its folder. Throws if it cannot. */
void writeText(const juce::File& file, const juce::String& text);

} // namespace ostrel::test
