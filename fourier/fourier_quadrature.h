// The Fourier integral of EXAFS analysis on arbitrary grids,
//
//   F(y_m) = sqrt(2/pi) * integral over [x_1, x_N] of (B + i*C)(x) * e^(i*s*2*x*y_m) dx,
//
// from samples (x_j, B_j + i*C_j), j = 1..N, at output abscissae y_m,
// m = 1..M, by two quadratures: the trapezoid rule and the exact integral of
// the interpolating cubic spline.  With x = k (1/Angstrom) and y = R
// (Angstrom) this is the transform into R-space (s = -1); with x = R and
// y = k the back transform (s = +1).  Neither needs a uniform grid.
//
// Per output point, with a_j = 2*y_m*x_j:
//   P_j = B_j*cos a_j - C_j*s*sin a_j,  Q_j = B_j*s*sin a_j + C_j*cos a_j,
// and Re_m, Im_m are sqrt(2/pi) times the integrals of P and Q.  Both rules
// are linear in P, so each is a fixed set of weights on the grid, computed
// once per call (quadrature_weights.h).  The N*M sines and cosines run in
// the vector kernel of fourier_kernel.h; the results agree with the
// term-by-term formula to about 1e-15 of the largest modulus.
#ifndef TIVRO_FOURIER_FOURIER_QUADRATURE_H_
#define TIVRO_FOURIER_FOURIER_QUADRATURE_H_

#include <span>
#include <vector>

#include "fourier/fourier_kernel.h"

namespace tivro {

// How a quadrature runs; the results do not depend on `threads` (each
// output value is computed by the same instructions whichever thread runs
// it), and the two paths agree to rounding.
struct QuadratureOptions {
  // At most this many threads (>= 1) share the output points, in chunks of
  // contiguous points.
  int threads = 2;
  // Each thread beyond the first needs this many terms (N*M) of work; 0
  // lets every thread start.  Starting and joining a thread takes 42 us on
  // average on the 2-core development machine (7 us at best) and the vector
  // kernel does a term in about 0.85 ns: with 261 x 301 terms 2 threads took
  // 98-111 us against 70 us for one, with 261 x 1000 terms 200 us against
  // 229 us.
  double min_terms_per_thread = 2.0e5;
  KernelPath path = KernelPath::kBest;
};

// A transform: Re[m], Im[m] at the output abscissae.
struct FourierResult {
  std::vector<double> re, im;
};

// Contract (checked; a violation ends the program with kExitDomain, or with
// kExitBadData for abscissae that do not increase): sign +1 or -1; x, b, c
// of equal length N; x strictly increasing; options.threads >= 1.  N < 2
// integrates over an empty interval and gives zeros.  y is any list of
// values (M = 0 gives empty results).  Non-finite samples give non-finite
// results.
FourierResult FourierTrapezoid(int sign, std::span<const double> x, std::span<const double> b,
                               std::span<const double> c, std::span<const double> y,
                               const QuadratureOptions& options = {});
FourierResult FourierSpline(int sign, std::span<const double> x, std::span<const double> b,
                            std::span<const double> c, std::span<const double> y,
                            const QuadratureOptions& options = {});

// The transform of a real signal f with window w (the fit program's display
// transform), by the trapezoid rule:
//   Re_m = a*sqrt(2/pi) * integral f*w*cos(2*k*R_m) dk,
//   Im_m = a*sqrt(2/pi) * integral f*w*sin(2*k*R_m) dk,
// with the whole factor a chosen by the caller (the fit program passes -1).
// Same contract as FourierTrapezoid, with f and w of the length of k.
FourierResult RealSignalTransform(int a, std::span<const double> k, std::span<const double> f,
                                  std::span<const double> w, std::span<const double> r,
                                  const QuadratureOptions& options = {});

// The modulus sqrt(Re^2 + Im^2) of each point.
std::vector<double> Modulus(const FourierResult& transform);

}  // namespace tivro

#endif  // TIVRO_FOURIER_FOURIER_QUADRATURE_H_
