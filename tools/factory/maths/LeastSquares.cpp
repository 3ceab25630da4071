/*
 * Solves ridge-regularised least squares through the normal equations, whose matrix is factorised
 * once and then serves one substitution per row. makeLeastSquaresSolver() leaves the right-hand
 * side out, so one solver fits many of them. solveLeastSquares() then sums the solver's rows,
 * weighted by the entries of a single right-hand side.
 */
#include "tools/factory/maths/LeastSquares.h"

#include "tools/factory/maths/Signal.h"

#include <cmath>

namespace ostrel::tools
{
namespace
{

/** Turns the lower triangle of a positive definite matrix A into L with L L' = A. */
void factorise(Matrix& a)
{
    for (size_t row = 0; row < a.size(); ++row)
        for (size_t column = 0; column <= row; ++column)
        {
            // The entries used here, to the left in this row and in row `column`, are final by
            // now, so L can replace A in place.
            for (size_t k = 0; k < column; ++k)
                a[row][column] -= a[row][k] * a[column][k];
            a[row][column] = row == column ? std::sqrt(a[row][row]) : a[row][column] / a[column][column];
        }
}

/** Replaces b by the x with L L' x = b. */
void substitute(const Matrix& lower, std::vector<double>& b)
{
    for (size_t i = 0; i < b.size(); ++i)
    {
        for (size_t k = 0; k < i; ++k)
            b[i] -= lower[i][k] * b[k];
        b[i] /= lower[i][i];
    }
    // L' is read from the lower triangle with its indices exchanged, as the upper one is never
    // filled.
    for (auto i = b.size(); i-- > 0;)
    {
        for (auto k = i + 1; k < b.size(); ++k)
            b[i] -= lower[k][i] * b[k];
        b[i] /= lower[i][i];
    }
}

} // namespace

Matrix makeLeastSquaresSolver(const Matrix& rows, const std::vector<double>& weights, double ridge)
{
    const auto numUnknowns = rows.front().size();
    Matrix normal(numUnknowns, std::vector<double>(numUnknowns));
    for (size_t j = 0; j < numUnknowns; ++j)
    {
        // With weights of 0 or more, the ridge keeps the matrix positive definite even when there
        // are fewer rows than unknowns. A single row {2} with weight 1 and ridge 1 gives 5 here
        // and a solver row of 2/5.
        normal[j][j] = ridge;
        for (size_t k = 0; k <= j; ++k)
            for (size_t i = 0; i < rows.size(); ++i)
                normal[j][k] += weights[i] * rows[i][j] * rows[i][k];
    }
    factorise(normal);

    auto solver = rows;
    for (size_t i = 0; i < solver.size(); ++i)
    {
        for (auto& value : solver[i])
            value *= weights[i];
        substitute(normal, solver[i]);
    }
    return solver;
}

std::vector<double> solveLeastSquares(const Matrix& rows, const std::vector<double>& b, double ridge)
{
    const auto solver = makeLeastSquaresSolver(rows, std::vector(rows.size(), 1.0), ridge);
    std::vector<double> x(rows.front().size());
    for (size_t i = 0; i < rows.size(); ++i)
        addTo(x, solver[i], b[i]);
    return x;
}

} // namespace ostrel::tools
