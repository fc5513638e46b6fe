// Shared numerics: rounding, the interpolating cubic spline every program
// uses to move a table onto another grid, and small scalar helpers.
//
// Arrays are C++ vectors numbered from 0: knot i of the formulas (from 1)
// is element i - 1.
#ifndef TIVRO_SHARED_NUMERICS_H_
#define TIVRO_SHARED_NUMERICS_H_

#include <span>
#include <vector>

namespace tivro {

// Round half to even (2.5 -> 2, 3.5 -> 4), as every coordinate and count of
// the suite is rounded; results beyond the 32-bit range are clamped to it
// (a point far outside a plot stays far outside, without overflow).
int Round(double x);
// Truncation toward zero, clamped like Round.
int Trunc(double x);
// The same as doubles, without clamping.
double RoundReal(double x);

// Coefficients of the interpolating cubic spline of Forsythe, Malcolm and
// Moler (Computer Methods for Mathematical Computations, 1977, routine
// SPLINE), whose end conditions match the third derivative at each end to
// that of the cubic through the four nearest points.  On the interval
// starting at knot i: S(u) = y_i + b_i*h + c_i*h^2 + d_i*h^3, h = u - x_i.
struct SplineCoeffs {
  std::vector<double> b, c, d;
};

// Contract: x strictly increasing (checked: a repeated or decreasing
// abscissa ends the program with kExitBadData and names the point), x and
// y of equal length.  Fewer than 2 knots give empty coefficients; 2 knots
// give the straight line.
SplineCoeffs SplineCoefficients(std::span<const double> x, std::span<const double> y);

// The spline at u (their routine SEVAL): the interval is found afresh by
// bisection; below x_1 the first cubic extrapolates, above x_n that of
// knot n.  Needs at least one knot.
double SplineValue(double u, std::span<const double> x, std::span<const double> y,
                   const SplineCoeffs& s);

// The index (from 0) of the interval SplineValue uses for u.
int SplineInterval(double u, std::span<const double> x);

// Whether abscissae increase strictly; on false `bad` is the first
// offending index (from 0).
bool StrictlyIncreasing(std::span<const double> x, int* bad = nullptr);

// 1 for x > 0, -1 for x < 0, 0 for 0.
int Sign(double x);
// a - b*Round(a/b); 0 exactly when a is a multiple of b.  b != 0.
int IntMod(int a, int b);
// ln x / ln 10 for x > 0.
double Log10(double x);
// a to the power x: 1 for x = 0, 0 for a = 0, otherwise
// exp(x ln|a|) with the sign (-1)^|x| for a negative base.  A negative base
// needs a whole exponent: otherwise the program ends with kExitDomain and
// a message naming the values.
double RealPower(double a, double x);
int IntMax(int a, int b);

}  // namespace tivro

#endif  // TIVRO_SHARED_NUMERICS_H_
