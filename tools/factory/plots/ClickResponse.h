#pragma once

#include "dsp/room/RoomSelection.h"

#include <memory>
#include <vector>

namespace ostrel
{
class RoomSource;
}

namespace ostrel::tools
{

/** How the room stage is set while it is measured. */
struct ClickConditions
{
    int sampleRate = 48000;
    int order = 3;
    int input = 0; ///< the side that the click is on, which makes that ear the near one
    float ambience = 1.0f;
    bool realTimeEngine = false;
};

/** What the product's room stage makes of a click, and the figures that say whether it is a room worth listening to.
    It shares no arithmetic with the generator.
*/
class ClickResponse
{
public:
    using Samples = std::vector<float>;

    /** Throws std::runtime_error when the stage cannot load the room. */
    ClickResponse(std::shared_ptr<RoomSource> library, const RoomSelection& selection,
                  const ClickConditions& conditions);

    const Samples& getNearEar() const { return nearEar; }
    const Samples& getFarEar() const { return farEar; }

    /** When the near ear first reaches a tenth of its peak. */
    double getOnsetMs() const;

    /** By how much the near ear leads in the direct sound: where the ears are most alike, and by their onsets. */
    double getLeadMs() const;
    double getOnsetLeadMs() const;

    /** How much louder the near ear is in the direct sound. */
    double getLevelDifferenceDb() const;

    /** The level of pink noise in a band, at both ears together, relative to that at the input. */
    double getLevelDb(double lowHz = 20.0, double highHz = 20000.0) const;
    double getBandLevelDb(double centreHz, double octaves = 1.0) const;

    /** Schroeder's decay curve in dB, sample by sample: of all sound, or of the octave around a frequency. */
    std::vector<double> getDecayDb(double octaveHz = 0.0) const;

    /** The time that it would take to fall by 60 dB at the rate at which it falls from -5 dB to `downToDb`. */
    double getDecaySeconds(double octaveHz = 0.0, double downToDb = -35.0) const;

    /** The largest correlation of the two ears within a millisecond of lag, from 100 ms on. */
    double getTailCorrelation() const;

private:
    size_t toSamples(double milliseconds) const;
    double toMilliseconds(double samples) const { return 1000.0 * samples / sampleRate; }

    /** The lag of the far ear, within a millisecond, at which the ears correlate most between two samples; and how
     * much. */
    std::pair<int, double> correlate(size_t begin, size_t end) const;

    double sampleRate;
    Samples nearEar, farEar;
    std::vector<double> power;
};

} // namespace ostrel::tools
