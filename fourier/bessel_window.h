// Window functions of the Fourier analysis of EXAFS: the k-space windows
// (with the modified Bessel function I0 the Kaiser-Bessel window needs), the
// cosine-edged R-space window of the back transform, and integer powers of k.
//
// Wavenumbers k are in 1/Angstrom, distances R in Angstrom.  Arrays are
// 0-based: grid point i of the formulas (from 1) is element i - 1.
#ifndef TIVRO_FOURIER_BESSEL_WINDOW_H_
#define TIVRO_FOURIER_BESSEL_WINDOW_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tivro {

// The modified Bessel function of order 0 by the polynomial approximations
// of Abramowitz and Stegun 9.8.1 (|x| < 3.75) and 9.8.2 (|x| >= 3.75), whose
// relative error is below 2e-7.  Even in x.  Defined for every x; beyond
// |x| = 713 (e^|x| overflows) it is +infinity.
double BesselI0(double x);

// x to the whole power n: 0 when x = 0 (also for n = 0, the k^n weighting of
// a point at k = 0 gives 0), x for n = 1, 1/x for n = -1, a product of n
// factors x (from 1) for n > 1, 1 divided n times by x for n < -1, and 1
// for n = 0.  Never divides by zero.
double IntPower(double x, int n);

// The k-space windows, numbered as in the menu.
enum KWindowType : int {
  kRectangular = 0,
  kKaiserBessel = 1,
  kGaussian = 2,
  kHamming = 3,
  kNortonBeerF3 = 4,
  kGauss10 = 5,
};
inline constexpr int kKWindowTypes = 6;

// The menu names of the k-space windows, by type.
inline constexpr std::array<std::string_view, kKWindowTypes> kKWindowNames = {
    "Rectangular", "Kaiser-Bessel", "Gaussian", "Hamming", "Norton-Beer F3", "Gauss 10%"};

// Whether the window of `type` has a parameter w to ask (types 1, 2 and 3).
bool KWindowHasParameter(int type);

// Why KWindow cannot be computed on the grid x, or "" when it can:
//  - type outside 0..5, or a non-finite w, Kmin or Kmax;
//  - types 1, 2 and 4 scale by Kc = (Kmin + Kmax)/2 and need Kc != 0;
//  - type 1 needs 1 - t^2 >= 0, t = 1 - x/Kc, i.e. every x between 0 and
//    2*Kc (a shortfall within rounding, 1 - t^2 >= -1e-12, counts as 0:
//    a k grid built from Kmin = 0 may end an ulp beyond 2*Kc);
//  - every value must be finite (type 1 with pi*|w| beyond 700 overflows
//    I0; type 2 with a large negative w overflows exp).
// The message is one sentence for the user, naming the offending point.
// The window parameter alone, as soon as it is typed: "" or one sentence.
// Refused: a non-finite w; a Hamming width w <= 0; a Kaiser-Bessel w whose
// I0(pi*w) overflows (|w| above about 225.9, where e^(pi*w) leaves the
// double range); a Gaussian w so negative that
// exp(-w/2) overflows at the window's edge.
std::string KWindowParameterError(int type, double w);

std::string KWindowError(int type, std::span<const double> x, double w, double kmin,
                         double kmax);

// The k-space window of `type` with parameter w on the grid x, centred on
// Kc = (Kmin + Kmax)/2 with t = 1 - x/Kc:
//   0 Rectangular    1
//   1 Kaiser-Bessel  I0(pi*w*sqrt(1 - t^2)) / I0(pi*w)
//   2 Gaussian       exp(-w*t^2/2)
//   3 Hamming        cosine taper of width w from 0.05 at Kmin to 1 at
//                    Kmin + w and from 1 at Kmax - w to 0.05 at Kmax; the
//                    falling edge overrides the rising one where both apply
//   4 Norton-Beer F3 0.045335 + 0.554883*u^2 + 0.399782*u^4, u = 1 - t^2
//   5 Gauss 10%      exp(-(x - Kc)^2/S), S = (Kmax - Kmin)^2/9.210340372,
//                    0.1 at Kmin and Kmax (9.210340372 = 4 ln 10)
// w is ignored by types 0, 4 and 5.  Type 3 is meant for grid points inside
// [Kmin, Kmax] and is not clamped outside.  Input that KWindowError refuses
// ends the program with kExitDomain and that message.
std::vector<double> KWindow(int type, std::span<const double> x, double w, double kmin,
                            double kmax);

// The R-space window of the back transform on the grid x: 0 outside
// [Rmin, Rmax]; inside, 1 between Rmin + w and Rmax - w, rising as
// 0.5*(1 - cos(pi*(x - Rmin)/w)) below Rmin + w and falling as
// 0.5*(1 + cos(pi*(x - Rmax + w)/w)) above Rmax - w (the falling edge
// overriding where both apply).  0 at Rmin itself when w > 0.  Finite for
// every finite input: with w <= 0 the edges vanish and the window is the
// plain rectangle.
std::vector<double> RWindow(std::span<const double> x, double rmin, double rmax, double w);

}  // namespace tivro

#endif  // TIVRO_FOURIER_BESSEL_WINDOW_H_
