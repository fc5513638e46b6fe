// Option 19: model functions on the abscissae of a slot (Lorentzian,
// Gaussian, arctangent edge) and the radial distribution of a set of
// distances broadened by Gaussians (R in A, sigma^2 in A^2).
#ifndef TIVRO_PLOTTING_OP_FUNCTIONS_H_
#define TIVRO_PLOTTING_OP_FUNCTIONS_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// A / (pi w (1 + (x - x0)^2 / w^2)): area A, half width at half maximum w.
double Lorentzian(double x, double x0, double w, double A);
// A / (w sqrt(2 pi)) exp(-(x - x0)^2 / (2 w^2)): area A, standard deviation w.
double Gaussian(double x, double x0, double w, double A);
// h (0.5 + atan(2 (x - x0)/w) / pi): a step of height h and width w.
double ArctanEdge(double x, double x0, double w, double h);

// Function 1, 2 or 3 of option 19 at the abscissae of `c`.  A width of 0
// is refused (the peaks would be infinitely narrow).
Checked<Curve> ModelFunction(Curve c, int function, double x0, double w, double A);

// Sum over the pairs (R_j, N_j) of `distances` of Gaussians of area N_j,
// centre R_j and variance sigma2, on the grid Rmin, Rmin + 0.01, ... up to
// Rmax.  sigma2 <= 0 and Rmax < Rmin are refused.
Checked<Curve> RdfOfDistances(const Curve& distances, double sigma2, double rmin, double rmax);

void MathFunctionOption(GraphSession& s);  // 19

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_FUNCTIONS_H_
