#pragma once

#include "tools/factory/maths/Signal.h"
#include "tools/factory/maths/Vector3.h"

namespace ostrel::tools
{

/** The left ear of the KEMAR dummy head (Gardner and Martin, MIT Media Lab, 1994), made fit for listening: equalised
    to the diffuse field, flat in the bass, and without the sound's time of flight. The right ear is its mirror image.
*/
class HeadMeasurements
{
public:
    struct Direction
    {
        Vector3 towardsSource;
        double weight = 0.0; ///< its share of the sphere
        Spectrum spectrum;
    };

    /** Reads the SOFA file that comes with libmysofa; throws std::runtime_error when that fails. */
    HeadMeasurements();

    /** The whole sphere: the cap below the lowest measurements repeats them. */
    const std::vector<Direction>& getDirections() const { return directions; }

    /** The response from one direction at any frequency; it fades out above 19 kHz. */
    std::complex<double> getResponse(const Direction& direction, double hz) const;

private:
    void equalise(const PowerSpectrum& diffuseField);
    void removeTimeOfFlight();
    void extendBass();
    void closeLowerCap();

    std::vector<Direction> directions;
    double sampleRate = 0.0;
};

} // namespace ostrel::tools
