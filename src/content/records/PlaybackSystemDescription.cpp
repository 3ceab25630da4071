/*
 * Reads a playback system: the single values through a table, the loudness parameters from an
 * array. There is no way back to a juce::var here, and the folder is left for others to set.
 */
#include "content/records/PlaybackSystemDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using System = PlaybackSystemDescription;

const Field<System> playbackSystemFields[] = {
    {keys::id, &System::ID},
    {keys::name, &System::Name},
    {keys::imageName, &System::ImageName},
    {keys::binFileBaseName, &System::BinFileBaseName},
    {keys::t60, &System::T60},
    {keys::t60TargetPercent, &System::T60target_perc},
    {keys::diffuseGainDb, &System::DIFgain_dB},
};
} // namespace

PlaybackSystemDescription PlaybackSystemDescription::fromVar(const juce::var& value)
{
    auto system = readRecord(playbackSystemFields, value);
    const auto parameters = getElements(value[keys::loudnessModelParams]);

    // The size must match before copying, since the target has a fixed length and a longer list
    // would be written past its end.
    if (parameters.size() == std::ssize(system.LoudnessModel_params))
        std::ranges::transform(parameters, system.LoudnessModel_params.begin(), &juce::var::operator float);

    return system;
}
} // namespace ostrel
