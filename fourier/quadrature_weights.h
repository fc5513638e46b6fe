// Quadrature weights on an arbitrary (non-uniform) grid: numbers w_j that
// depend on the abscissae alone and turn an integral of sampled values into
// a dot product, integral ~= sum_j w_j*f_j.  The Fourier quadratures compute
// them once per call and reuse them for every output point, since both
// rules are linear in the sampled values.
#ifndef TIVRO_FOURIER_QUADRATURE_WEIGHTS_H_
#define TIVRO_FOURIER_QUADRATURE_WEIGHTS_H_

#include <span>
#include <vector>

namespace tivro {

// Trapezoid rule over [x_0, x_{n-1}]: w_0 = h_0/2, w_j = (h_{j-1} + h_j)/2,
// w_{n-1} = h_{n-2}/2 with h_j = x_{j+1} - x_j.  Fewer than 2 points give
// zero weights (an empty interval).  Contract: x strictly increasing
// (checked as by SplineCoefficients: kExitBadData naming the point).
std::vector<double> TrapezoidWeights(std::span<const double> x);

// The exact integral over [x_0, x_{n-1}] of the interpolating cubic spline
// of shared/numerics.h (SplineCoefficients, with its end conditions) through
// (x_j, f_j), as weights: sum_j w_j*f_j equals, up to rounding, the sum over
// the intervals of f_j*h + b_j*h^2/2 + c_j*h^3/3 + d_j*h^4/4.
//
// On each interval that integral is h*(f_j + f_{j+1})/2 - h^3*(s_j + s_{j+1})/4,
// where s = S''/6 solves the spline's tridiagonal system T*s = R*f.  So
// w = trapezoid - R^T*T^-1*g with g_j = (h_{j-1}^3 + h_j^3)/4; T is
// symmetric, and the one solve reuses the spline's own elimination, O(n).
// 2 points give the trapezoid (the straight line); fewer, zero weights.
// Same contract as TrapezoidWeights.
std::vector<double> SplineIntegralWeights(std::span<const double> x);

}  // namespace tivro

#endif  // TIVRO_FOURIER_QUADRATURE_WEIGHTS_H_
