// The fitting and smoothing routines of the EXAFS extraction, shared with
// the XANES and plotting programs: integer powers, the two-parameter
// pre-edge (Victoreen) background, least-squares polynomials through their
// normal equations, the Crout solver of those equations, and the smoothing
// spline of Reinsch.
//
// Pure functions on plain data: arrays are spans numbered from 0 (point i of
// the formulas, from 1, is element i - 1); inputs are never changed; nothing
// is printed.  A broken contract (named with each routine) ends the program
// with kExitDomain and a line naming the routine and the values.
#ifndef TIVRO_EXTRACTION_FITTING_ROUTINES_H_
#define TIVRO_EXTRACTION_FITTING_ROUTINES_H_

#include <array>
#include <span>
#include <vector>

namespace tivro {

// x^n for a whole n: 1 for n <= 0 (also for x = 0), otherwise 1 multiplied
// by x n times, rounded to double after each product.
double RaisePower(double x, int n);

// Least-squares fit of mu(E) = A + B/E^3 (E in eV, mu in any absorption
// unit) over all points given.
struct VictoreenResult {
  double A = 0;
  double B = 0;
  // Points whose 1/E^3 or 1/E^6 underflowed to zero, counted once per term
  // (the point is used all the same); each is one "!!! Division on zero !!!"
  // line for the caller to print.
  int zero_terms = 0;
  // Refinement passes made, and whether both residuals of the normal
  // equations fell to 1e-6.
  int passes = 0;
  bool converged = false;
  // False when fewer than two points were given, the normal equations are
  // singular (all energies equal) or A or B is not finite: the fit is then
  // not usable and the caller must ask for another range.
  bool usable = false;
};

// The normal equations are solved by iterative refinement until both
// residuals are at most 1e-6 in absolute value.  On absorption in raw
// counts (sums of 1e6 and more) rounding keeps the residuals above 1e-6 for
// ever, so the refinement stops after kVictoreenMaxPasses passes with the
// last estimate; normalised data converge in one to three passes, so the
// bound never changes their result.
inline constexpr int kVictoreenMaxPasses = 100;
VictoreenResult VictoreenFit(std::span<const double> E, std::span<const double> mu);

// The augmented matrix of at most 16 normal equations: row r, column s from
// 0; column n holds the right-hand side of a system of n equations.
inline constexpr int kMaxEquations = 16;
inline constexpr int kMaxPolyPower = kMaxEquations - 1;  // 15
using NormalMatrix = std::array<std::array<double, kMaxEquations + 1>, kMaxEquations>;

// Crout's LU decomposition without pivoting (a lower triangle with its
// diagonal, a unit upper triangle) on a copy of M, then forward and back
// substitution; returns the n unknowns.  Contract: 1 <= n <= 16.  A zero
// pivot is not tested: a singular system gives infinities or NaN.
std::vector<double> CroutSolve(int n, NormalMatrix M);

// Unweighted least-squares polynomial y ~ sum_j coef[j] x^j, j = 0..p,
// through all points given, from its normal equations (sums accumulated in
// 80-bit extended precision, stored as doubles) and CroutSolve.  Returns
// p + 1 coefficients, coef[j] multiplying x^j.  Contract: 0 <= p <= 15, x
// and y of equal length.  Too few points or a badly conditioned system give
// meaningless coefficients; callers choose the power and the scaling of x.
std::vector<double> PolyFit(std::span<const double> x, std::span<const double> y, int p);

// The polynomial of PolyFit's coefficients at x (Horner's scheme).
double PolyValue(std::span<const double> coef, double x);

// Smoothing spline of Reinsch (Numer. Math. 10 (1967) 177-183): among all
// functions g with a square-integrable second derivative, the one that
// minimises the integral of g''^2 subject to
//   sum_i ((g(x_i) - y_i)/delta)^2 <= S,
// found by Reinsch's Newton iteration on the Lagrange parameter.  Returns
// the smoothed ordinates g(x_i).  S is in the squared units of y/delta: the
// larger S, the smoother the result, and an S at or above the sum of
// squared residuals of the least-squares straight line gives that line.
// Contract: x strictly increasing, x and y of equal length, delta > 0,
// S > 0.  With fewer than three points the data are returned unchanged
// (no curvature to trade against).
std::vector<double> SmoothingSpline(std::span<const double> x, std::span<const double> y,
                                    double delta, double S);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_FITTING_ROUTINES_H_
