/*
 * Models a box-shaped room and its two loudspeakers by energy in octave bands. Losses at the walls
 * and in the air are expressed as rates per metre of path, so they can be added, and energy falls
 * as exp(-rate * metres). The image sources use the surfaces and directivity one by one, the
 * reverberation their averages.
 */
#include "tools/factory/rooms/Room.h"

namespace ostrel::tools
{
namespace
{

constexpr double lowestBandHz = 125.0;

/** In dB per kilometre, at 20 degrees Celsius and 50% humidity (ISO 9613-1). */
constexpr Bands airAbsorption{0.4, 1.3, 2.7, 4.7, 9.9, 29.7, 105.0, 365.0};

/** Where a loudspeaker has reached half its beaming. */
constexpr double beamingHz = 700.0;

/** -ln of what one reflection leaves on average, times the reflections per metre, which are S / 4V. */
template <typename Loss>
double getLossPerMetre(const Room& room, Loss getLoss)
{
    // Averages the loss over the six walls by area; a wall's area is the volume divided by the
    // size across it. A loss of 0.2 everywhere gives -ln(0.8) = 0.22 per reflection. The average
    // must stay below 1 for the logarithm to exist.
    auto area = 0.0, lost = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            area += room.getVolume() / room.size[axis];
            lost += room.getVolume() / room.size[axis] * getLoss(room.getSurface(axis, side));
        }
    return -std::log(1.0 - lost / area) * area / (4.0 * room.getVolume());
}

double getBeaming(const Loudspeakers& loudspeakers, size_t band)
{
    return loudspeakers.beaming * getBandCentre(band) / (getBandCentre(band) + beamingHz);
}

} // namespace

double getBandCentre(size_t band)
{
    return lowestBandHz * std::exp2(static_cast<double>(band));
}

double getBandPosition(double hz)
{
    // The inverse of getBandCentre: 500 Hz gives 2. Below 125 Hz it is negative, so it needs
    // clamping before it can serve as an index.
    return std::log2(hz / lowestBandHz);
}

double getAirTransmission(size_t band, double metres)
{
    // The two divisions go from kilometres to metres and from dB to powers of ten: 100 m in band 6
    // cost 10.5 dB and leave 0.089 of the energy.
    return std::pow(10.0, -airAbsorption[band] * metres / 1000.0 / 10.0);
}

const Surface& Room::getSurface(int axis, int side) const
{
    // Both side walls share one surface, so `side` plays no part here.
    if (axis == 1)
        return sides;
    if (axis == 0)
        return side == 0 ? rear : front;
    return side == 0 ? floor : ceiling;
}

double Room::getDecayPerMetre(size_t band) const
{
    return getLossPerMetre(*this, [&](const Surface& surface) { return surface.absorption[band]; })
           - std::log(getAirTransmission(band, 1.0));
}

double Room::getScatteringPerMetre() const
{
    return getLossPerMetre(*this, [](const Surface& surface) { return surface.scattering; });
}

double Room::estimateReverberationTime() const
{
    // The time in which the energy falls to a millionth, or by 60 dB, in the band at 1 kHz, which
    // is band 3.
    return std::log(1.0e6) / (getDecayPerMetre(static_cast<size_t>(getBandPosition(1000.0))) * speedOfSound);
}

Vector3 Loudspeakers::getPosition(size_t loudspeaker) const
{
    return listener + toDirection(loudspeaker == 0 ? 30.0 : -30.0, 0.0) * distance;
}

double Loudspeakers::getDirectivity(size_t band, double cosineOffAxis) const
{
    return std::exp(-2.0 * getBeaming(*this, band) * (1.0 - cosineOffAxis));
}

double Loudspeakers::getMeanDirectivity(size_t band) const
{
    // The integral of getDirectivity over the sphere, divided by its area: with b for the beaming,
    // (1 - exp(-4b)) / 4b. The directivity straight behind, at a cosine of -1, supplies exp(-4b).
    return (1.0 - getDirectivity(band, -1.0)) / (4.0 * getBeaming(*this, band));
}

} // namespace ostrel::tools
