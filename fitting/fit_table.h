// A tabulated curve of the shell fit (scattering amplitude or phase, the
// absorber phase, the experimental signal) with its interpolating cubic
// spline, and the evaluation the fit uses: the value S(u) together with
// the difference D(u) = S_i(u + h) - S_i(u - h) over the polynomial of the
// interval holding u, h being the table's mean knot spacing.  D, not
// divided by 2h, enters only the dE0 derivative of the shell model.
//
// Abscissae are k in 1/Angstrom.  Storage is 0-based.
#ifndef TIVRO_FITTING_FIT_TABLE_H_
#define TIVRO_FITTING_FIT_TABLE_H_

#include <string>
#include <vector>

#include "shared/numerics.h"

namespace tivro {

// Points a table of the fit holds at most.
constexpr int kFitTableCapacity = 10010;

struct FitTable {
  std::string name;        // the file it came from ("" for a built table)
  std::vector<double> x;   // strictly increasing, at least 2 points
  std::vector<double> y;
  SplineCoeffs spline;
  double h = 0;            // (x_n - x_1)/(n - 1)
};

// Builds the spline and the mean spacing.  Contract: x strictly
// increasing with at least 2 points, x and y of equal length; returns ""
// or one sentence saying what is wrong.
std::string FinishTable(FitTable& t);

// The interval (from 0) the spline uses at u: the last knot i with
// x_i <= u, 0 below the table, n - 1 from the last knot on (the end
// polynomials extrapolate).  Found by bisection.
int TableInterval(const FitTable& t, double u);
// The same, walking from a guess `from` (any index): for arguments that
// move little between calls this avoids the bisection, with the same result.
int TableIntervalFrom(const FitTable& t, double u, int from);

struct TableValue {
  double value;  // S(u)
  double diff;   // D(u)
};
// S(u) and D(u) on interval i (from TableInterval).
TableValue EvalTableAt(const FitTable& t, double u, int i);
inline TableValue EvalTable(const FitTable& t, double u) {
  return EvalTableAt(t, u, TableInterval(t, u));
}

}  // namespace tivro

#endif  // TIVRO_FITTING_FIT_TABLE_H_
