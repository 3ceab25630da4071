/*
 * Evaluates every channel for one direction in a single sweep: for each m, a recurrence over l
 * climbs the Legendre functions from their value at l = m.
 */
#include "tools/factory/maths/SphericalHarmonics.h"

#include <complex>

namespace ostrel::tools
{

std::vector<double> getSphericalHarmonics(Vector3 direction)
{
    std::vector<double> values(getChannelCount(highOrder));

    // (x + iy)^m carries both the azimuth's cosine and sine and the Legendre functions' factor cos^m(elevation).
    std::complex<double> azimuthal = 1.0;
    auto diagonal = 1.0;

    for (int m = 0; m <= highOrder; ++m)
    {
        auto legendre = diagonal, previous = 0.0;
        for (int l = m; l <= highOrder; ++l)
        {
            const auto scale = std::sqrt((m == 0 ? 1.0 : 2.0) * std::tgamma(l - m + 1) / std::tgamma(l + m + 1));
            // At m = 0 both lines write the same channel, so the cosine part has to come second.
            values[l * (l + 1) - m] = scale * legendre * azimuthal.imag();
            values[l * (l + 1) + m] = scale * legendre * azimuthal.real();

            const auto next = ((2 * l + 1) * direction.z * legendre - (l + m) * previous) / (l + 1 - m);
            previous = legendre;
            legendre = next;
        }
        // Runs through 1, 1, 3, 15 and so on, the start values at l = m without their cosine
        // factor.
        diagonal *= 2 * m + 1;
        azimuthal *= std::complex(direction.x, direction.y);
    }
    return values;
}

} // namespace ostrel::tools
