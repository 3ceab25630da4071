#pragma once

#include "tools/factory/maths/Vector3.h"
#include "tools/factory/maths/Voicing.h"

#include <array>

namespace ostrel::tools
{

inline constexpr double speedOfSound = 343.0;

/** One value for each octave from 125 Hz to 16 kHz. */
using Bands = std::array<double, 8>;

double getBandCentre(size_t band);

/** Where a frequency lies among the bands: 0 at the first centre, 1 at the second. */
double getBandPosition(double hz);

/** The share of a sound's energy that the air leaves over a path. */
double getAirTransmission(size_t band, double metres);

struct Surface
{
    Bands absorption{};
    double scattering = 0.0; ///< the share of the reflected energy that leaves in no particular direction
};

/** A rectangular room. Its origin is the rear right corner of the floor. */
struct Room
{
    Vector3 size;
    Surface rear, front, sides, floor, ceiling;

    /** The surface at the low (side 0) or the high (side 1) end of an axis. */
    const Surface& getSurface(int axis, int side) const;

    double getVolume() const { return size.x * size.y * size.z; }

    /** How fast the reverberant energy falls, in nepers per metre of path: Eyring's formula, and the air. */
    double getDecayPerMetre(size_t band) const;

    /** The same for the part of it that has never been scattered, on top of that decay. */
    double getScatteringPerMetre() const;

    /** T60 at 1 kHz in seconds, by that formula. */
    double estimateReverberationTime() const;
};

/** Two loudspeakers at ear height, 30 degrees to either side of the listener and aimed at him or her. */
struct Loudspeakers
{
    Vector3 listener;
    double distance = 0.0;
    double beaming = 0.0; ///< in the treble the amplitude falls off the axis as exp(-beaming (1 - cos angle))
    Voicing voicing;      ///< what the pair is calibrated to, in the room

    /** 0 is the left one. */
    Vector3 getPosition(size_t loudspeaker) const;

    /** The energy sent in a direction, relative to that on the axis. */
    double getDirectivity(size_t band, double cosineOffAxis) const;

    /** Its mean over all directions. */
    double getMeanDirectivity(size_t band) const;
};

} // namespace ostrel::tools
