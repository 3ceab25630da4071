#pragma once

#include <vector>

namespace ostrel::tools
{

/** Rows of equal length. */
using Matrix = std::vector<std::vector<double>>;

/** For the problem "minimise the sum of weight[i] (row[i] . x - b[i])^2 + ridge |x|^2", the solution's dependence on b:
    x is the sum of b[i] times row i of the result. The ridge is above 0.
*/
Matrix makeLeastSquaresSolver(const Matrix& rows, const std::vector<double>& weights, double ridge);

/** The solution itself, for equal weights. */
std::vector<double> solveLeastSquares(const Matrix& rows, const std::vector<double>& b, double ridge);

} // namespace ostrel::tools
