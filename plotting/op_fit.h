// Least squares between spectra: option 22 (sums of squared differences of
// a model and an experiment), 23 (a polynomial fitted to a spectrum) and
// 26 (a Victoreen pre-edge background, A u^3 + B u^4 with u = E1/E, or
// A + B/E^3, fitted and extended over an energy grid; E in eV).
#ifndef TIVRO_PLOTTING_OP_FIT_H_
#define TIVRO_PLOTTING_OP_FIT_H_

#include <vector>

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

struct Comparison {
  double S1 = 0;  // sum (Y1 - Y2)^2
  double S2 = 0;  // sum (Y1 - Y2 - A)^2
  double A = 0;   // mean of Y1 - Y2
  double S3 = 0;  // sum Y2^2
  int N = 0;
};
// Y1 the model's values, Y2 the spline through the experiment at the
// model's abscissae.  S3 = 0 (the ratio S1/S3 undefined) is refused.
Checked<Comparison> CompareLeastSquares(const Curve& model, const Curve& experiment);

// The largest power of option 23.
constexpr int kMaxFitPower = 11;
// PolyFit of power p (0..11) through all points; at least p + 1 points.
Checked<std::vector<double>> FitPolynomial(const Curve& c, int p);

struct Victoreen {
  double a = 0, b = 0;
  int warnings = 0;  // powers that underflowed to exactly 0
};
// Form 1: y ~ a u^3 + b u^4, u = E1/E (E1 the first energy), solved by the
// iterative refinement of the two normal equations to 1e-3; form 2: y ~ a
// + b/E^3 by VictoreenFit.  A zero energy, another form, and singular
// equations are refused.
Checked<Victoreen> FitVictoreen(const Curve& c, int form);
// The fitted form on the grid Emin, Emin + dE, ... (Round((Emax -
// Emin)/dE) + 1 points); dE <= 0 and Emax < Emin are refused.
Checked<Curve> VictoreenGrid(const Victoreen& v, int form, double e1, double emin, double emax, double de);

void ComparisonOption(GraphSession& s);  // 22
void PolynomialOption(GraphSession& s);  // 23
void VictoreenOption(GraphSession& s);   // 26

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_FIT_H_
