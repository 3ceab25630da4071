/*
 * Renders the reflections of a box-shaped room as a sound field in spherical harmonics. Every
 * combination of mirrorings within reach becomes an image of the loudspeaker; those that arrive
 * too late or too weak are dropped, and the others are added as coloured, delayed pulses from
 * their direction. Delays count from the direct sound, which is added separately at
 * `directSoundSample`; the interpolation filter shifts the reflections by the same amount, so the
 * two line up.
 */
#include "tools/factory/rooms/ImageSources.h"

#include "tools/factory/maths/SphericalHarmonics.h"

namespace ostrel::tools
{
namespace
{

constexpr size_t reflectionTaps = 256;
constexpr double weakestReflectionDb = -60.0;

/** A loudspeaker as it appears in the walls. It is mirrored `counts[axis]` times along each axis, away from the origin
    where that is positive.
*/
struct Image
{
    std::array<int, 3> counts;
    Vector3 position, axis;
};

// Expects the real loudspeaker's position and axis in `image` and moves them to where the walls
// show them.
Image mirror(const Room& room, Image image)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // An odd count flips the loudspeaker within its room, an even one only shifts it. In a
        // room 5 m long, x = 1 goes to 9 for a count of 1, to 11 for 2 and to -1 for -1. The
        // remainder of a negative odd number is -1, hence the comparison with 0.
        if (image.counts[axis] % 2 != 0)
        {
            image.position[axis] = room.size[axis] - image.position[axis];
            image.axis[axis] = -image.axis[axis];
        }
        image.position[axis] += image.counts[axis] * room.size[axis];
    }
    return image;
}

/** Relative to the direct sound, in dB. */
Bands getLevels(const Room& room, const Loudspeakers& loudspeakers, const Image& image)
{
    const auto path = loudspeakers.listener - image.position;
    Bands levels{};
    for (size_t band = 0; band < levels.size(); ++band)
    {
        // The direct sound travels `distance` along the loudspeaker's axis, so its spreading, air
        // loss and directivity are the reference; only the extra path counts for the air.
        auto energy = std::pow(loudspeakers.distance / length(path), 2.0)
                      * getAirTransmission(band, length(path) - loudspeakers.distance)
                      * loudspeakers.getDirectivity(band, dot(image.axis, normalise(path)));

        for (int axis = 0; axis < 3; ++axis)
            for (int bounce = 0; bounce < std::abs(image.counts[axis]); ++bounce)
            {
                // The walls of an axis take turns, beginning with the one on the image's side: a
                // count of 3 meets sides 1, 0, 1 and a count of -2 meets sides 0, 1.
                const auto& surface = room.getSurface(axis, (bounce + (image.counts[axis] > 0 ? 1 : 0)) % 2);
                // Scattered energy leaves the mirror path as absorbed energy does;
                // Reverberation::renderScattered renders it instead.
                energy *= (1.0 - surface.absorption[band]) * (1.0 - surface.scattering);
            }
        levels[band] = powerToDecibels(energy);
    }
    return levels;
}

/** A windowed sinc that delays by `directSoundSample` and a fraction. */
Signal makeFractionalDelay(double fraction)
{
    Signal taps(2 * directSoundSample + 1);
    for (size_t i = 0; i < taps.size(); ++i)
    {
        const auto x = std::numbers::pi * (static_cast<double>(i) - directSoundSample - fraction);
        // The window reaches zero 9 samples from the centre. With a fraction below 1 no tap lies
        // that far away, so the cosine never starts to rise again.
        taps[i] = (std::abs(x) < 1.0e-9 ? 1.0 : std::sin(x) / x) * (0.5 + 0.5 * std::cos(x / (directSoundSample + 1)));
    }
    return taps;
}

void addImage(std::vector<Signal>& field, const Room& room, const Loudspeakers& loudspeakers, const Image& image,
              int sampleRate)
{
    const auto towardsImage = image.position - loudspeakers.listener;
    // Clamped because a negative delay could not become a sample index below.
    const auto delay = std::max(0.0, length(towardsImage) - loudspeakers.distance) / speedOfSound * sampleRate;
    if (delay >= static_cast<double>(field.front().size()))
        return;

    const auto levels = getLevels(room, loudspeakers, image);
    // The loudest band decides, so a reflection that is dull but strong in the bass is kept.
    if (std::ranges::max(levels) < weakestReflectionDb)
        return;

    const auto colour = makeMinimumPhaseFilter([&](double hz) { return interpolate(levels, getBandPosition(hz)); },
                                               sampleRate, reflectionTaps);
    // A delay of 100.3 samples is split: addTo shifts by 100 and the sinc by 8.3. The pulse lands
    // at 108.3, which is 100.3 after the direct sound at 8.
    const auto pulse = convolve(colour, makeFractionalDelay(delay - std::floor(delay)));
    const auto harmonics = getSphericalHarmonics(normalise(towardsImage));
    for (size_t channel = 0; channel < field.size(); ++channel)
        addTo(field[channel], pulse, harmonics[channel], static_cast<size_t>(delay));
}

} // namespace

std::vector<Signal> renderImageSources(const Room& room, const Loudspeakers& loudspeakers, size_t loudspeaker,
                                       int sampleRate, size_t numSamples)
{
    const auto position = loudspeakers.getPosition(loudspeaker);
    const auto axis = normalise(loudspeakers.listener - position);
    const auto longestPath = loudspeakers.distance + speedOfSound * static_cast<double>(numSamples) / sampleRate;
    // An image n rooms away is at least n - 1 room lengths from the listener. For a longest path
    // of 10 m and a size of 4 m this gives 3, as a fourth room would start 12 m away.
    const auto reach = [&](double size) { return static_cast<int>(longestPath / size) + 1; };

    std::vector field(getChannelCount(highOrder), Signal(numSamples));
    for (auto x = -reach(room.size.x); x <= reach(room.size.x); ++x)
        for (auto y = -reach(room.size.y); y <= reach(room.size.y); ++y)
            for (auto z = -reach(room.size.z); z <= reach(room.size.z); ++z)
                if (x != 0 || y != 0 || z != 0)
                    addImage(field, room, loudspeakers, mirror(room, {{x, y, z}, position, axis}), sampleRate);
    return field;
}

void addDirectSound(std::vector<Signal>& field, const Loudspeakers& loudspeakers, size_t loudspeaker)
{
    const auto harmonics =
        getSphericalHarmonics(normalise(loudspeakers.getPosition(loudspeaker) - loudspeakers.listener));
    // `field` must already be longer than `directSoundSample`; its channels are added to, not
    // replaced.
    for (size_t channel = 0; channel < field.size(); ++channel)
        field[channel][directSoundSample] += harmonics[channel];
}

} // namespace ostrel::tools
