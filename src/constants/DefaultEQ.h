#pragma once

namespace ostrel
{
/** A flat equaliser: a low shelf, five peaks and a high shelf, each as [Hz, dB, Q, filter type, on]. */
inline constexpr auto DefaultEQText = "[[100.00,0.00,1.00,3,1],"
                                      "[250.00,0.00,1.00,8,1],"
                                      "[500.00,0.00,1.00,8,1],"
                                      "[1000.00,0.00,1.00,8,1],"
                                      "[2000.00,0.00,1.00,8,1],"
                                      "[4000.00,0.00,1.00,8,1],"
                                      "[10000.00,0.00,1.00,9,1]]";
} // namespace ostrel
