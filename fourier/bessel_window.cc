/*
 * Evaluates the k-space windows, the R-space window, I0 and integer powers. ComputeWindow first
 * checks the type, that w, Kmin and Kmax are finite, that the centre is nonzero and that the
 * Hamming width is positive. It then evaluates WindowValue point by point and stops at the first
 * failure. KWindowError returns that message, while KWindow ends the program with kExitDomain and
 * the same message. BesselI0 serves both the Kaiser-Bessel formula and KWindowParameterError's
 * overflow test.
 */
#include "fourier/bessel_window.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

constexpr double kPi = std::numbers::pi;
// 1 - t^2 of the Kaiser-Bessel window may fall this far below 0 by rounding
// of a grid point that lies on 2*Kc; it then counts as 0.  Genuine points
// beyond 2*Kc give 1 - t^2 of order -(step/Kc), far larger.
constexpr double kKaiserSlack = 1e-12;

// These are the types whose t = 1 - x/Kc divides by Kc.
bool CentredType(int type) {
  return type == kKaiserBessel || type == kGaussian || type == kNortonBeerF3;
}

// The six significant digits are written into 40 characters, enough for the text plus any %g form
// of a double.
std::string AtK(double x) {
  char text[40];
  std::snprintf(text, sizeof text, " (k = %.6g)", x);
  return text;
}

// One window value, or NaN after setting *error for a point outside the
// Kaiser-Bessel window's domain.  Type, w and Kc are already checked.
double WindowValue(int type, double x, double w, double kmin, double kmax, std::string* error) {
  // t is 0 at the centre and +-1 at x = 0 and x = 2*Kc: Kmin = 0 and Kmax = 12.77 give Kc = 6.385,
  // so x = 0 has t = 1.
  const double kc = (kmin + kmax) / 2.0;
  const double t = 1.0 - x / kc;
  switch (type) {
    case kKaiserBessel: {
      double u = 1.0 - t * t;
      if (u < -kKaiserSlack) {
        *error = "The Kaiser-Bessel window is defined only for k between 0 and K_min + K_max" +
                 AtK(x);
        return std::nan("");
      }
      // A shortfall within kKaiserSlack is clamped to 0, so sqrt sees 0 and the point takes the
      // end value 1/I0(pi*w).
      if (u < 0.0) u = 0.0;
      return BesselI0(kPi * w * std::sqrt(u)) / BesselI0(kPi * w);
    }
    case kGaussian:
      return std::exp(-w * t * t / 2.0);
    case kHamming: {
      double value = 0.0;
      // The flat part is set first, then the rising edge, then the falling edge, so the later one
      // wins where ranges overlap. At x = Kmin the value is 0.5*(1 - 0.95) + 0.025 = 0.05.
      if (kmin + w <= x && x <= kmax - w) value = 1.0;
      if (x < kmin + w) value = 0.5 * (1.0 - 0.95 * std::cos(kPi * (x - kmin) / w)) + 0.025;
      if (x > kmax - w) value = 0.5 * (1.0 + 0.95 * std::cos(kPi * (x - kmax + w) / w)) + 0.025;
      return value;
    }
    case kNortonBeerF3: {
      const double u = 1.0 - t * t;
      // At the centre u = 1 and the coefficients add up to 0.045335 + 0.554883 + 0.399782 = 1.
      return 0.045335 + 0.554883 * u * u + 0.399782 * u * u * u * u;
    }
    case kGauss10: {
      // At Kmin and Kmax, (x - Kc)^2 is (Kmax - Kmin)^2/4, so the exponent is -9.210340372/4 and
      // the value is 0.1.
      const double s = (kmax - kmin) * (kmax - kmin) / 9.210340372;
      return std::exp(-(x - kc) * (x - kc) / s);
    }
    default:
      // This is the rectangle; other types cannot reach here because ComputeWindow has already
      // refused them.
      return 1.0;
  }
}

// The window, with the first domain failure (if any) in *error.
std::vector<double> ComputeWindow(int type, std::span<const double> x, double w, double kmin,
                                  double kmax, std::string* error) {
  std::vector<double> values;
  if (type < 0 || type >= kKWindowTypes) {
    *error = "The window type must be 0 to 5";
    return values;
  }
  if (!std::isfinite(w) || !std::isfinite(kmin) || !std::isfinite(kmax)) {
    *error = "K_min, K_max and the window parameter must be finite numbers";
    return values;
  }
  if (CentredType(type) && kmin + kmax == 0.0) {
    *error = std::string("The ") + std::string(kKWindowNames[type]) +
             " window is centred on (K_min + K_max)/2, which must not be 0";
    return values;
  }
  if (type == kHamming && !(w > 0.0)) {
    *error = "The Hamming window needs a taper width greater than 0";
    return values;
  }
  values.reserve(x.size());
  for (const double xi : x) {
    const double v = WindowValue(type, xi, w, kmin, kmax, error);
    // Only the Kaiser-Bessel domain test sets the error; the partial values returned are then
    // dropped by both callers.
    if (!error->empty()) return values;
    // This catches overflow, such as I0(pi*w) reaching infinity and inf/inf giving NaN, or a large
    // negative Gaussian w making exp infinite.
    if (!std::isfinite(v)) {
      *error = std::string("The ") + std::string(kKWindowNames[type]) +
               " window overflows with this parameter" + AtK(xi);
      return values;
    }
    values.push_back(v);
  }
  return values;
}

}  // namespace

double BesselI0(double x) {
  const double a = std::fabs(x);
  // Below 3.75 the series works in (x/3.75)^2 and so is even. From 3.75 up it uses |x|, and exp(a)
  // overflowing makes the result +infinity.
  if (a < 3.75) {
    const double t = (x / 3.75) * (x / 3.75);
    return 1.0 +
           t * (3.5156229 +
                t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
  }
  const double t = 3.75 / a;
  const double p =
      0.39894228 +
      t * (0.01328592 +
           t * (0.00225319 +
                t * (-0.00157565 +
                     t * (0.00916281 +
                          t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
  return std::exp(a) / std::sqrt(a) * p;
}

double IntPower(double x, int n) {
  // Testing x = 0 first makes 0^0 and 0^-n give 0, so negative powers never divide by zero.
  if (x == 0.0) return 0.0;
  if (n == 1) return x;
  if (n == -1) return 1.0 / x;
  // |x| = 1 stays +-1 exactly, however many factors: answer at once.
  if (std::fabs(x) == 1.0) return x < 0.0 && n % 2 != 0 ? -1.0 : 1.0;
  // Widen before negating: -INT_MIN does not fit.
  const long long count = n > 0 ? n : -static_cast<long long>(n);
  double result = 1.0;
  for (long long i = 0; i < count && n != 0; ++i) {
    result = n > 0 ? result * x : result / x;
    // Once overflowed or underflowed, the remaining factors only flip the
    // sign: stop early so that a huge power cannot stall the program.
    if (std::isinf(result) || result == 0.0) {
      // If the overflow happens at factor i, count - 1 - i factors remain, and each flips the sign
      // when x < 0. With x = -10 and n = 401, the total of 401 factors is odd, so the result is
      // -infinity.
      if (x < 0.0 && (count - 1 - i) % 2 == 1) result = -result;
      break;
    }
  }
  return result;
}

bool KWindowHasParameter(int type) {
  return type == kKaiserBessel || type == kGaussian || type == kHamming;
}

// Types without a parameter pass whatever w is, even NaN.
std::string KWindowParameterError(int type, double w) {
  if (!KWindowHasParameter(type)) return "";
  if (!std::isfinite(w)) return "The window parameter must be a finite number";
  if (type == kHamming && w <= 0) return "The Hamming window needs a taper width greater than 0";
  // BesselI0 is even, so a negative w is refused by its magnitude just like a positive one.
  if (type == kKaiserBessel && !std::isfinite(BesselI0(kPi * w))) {
    return "The Kaiser-Bessel window overflows with this parameter: |w| must stay below 225";
  }
  // exp(-w*t^2/2) is largest at the edges, where t = +-1, so testing exp(-w/2) bounds every point.
  if (type == kGaussian && !std::isfinite(std::exp(-w / 2.0))) {
    return "The Gaussian window overflows with this parameter";
  }
  return "";
}

std::string KWindowError(int type, std::span<const double> x, double w, double kmin,
                         double kmax) {
  std::string error;
  // The window is computed in full only for its message; the values are discarded.
  ComputeWindow(type, x, w, kmin, kmax, &error);
  return error;
}

std::vector<double> KWindow(int type, std::span<const double> x, double w, double kmin,
                            double kmax) {
  std::string error;
  std::vector<double> values = ComputeWindow(type, x, w, kmin, kmax, &error);
  if (!error.empty()) Terminate(kExitDomain, "KWindow: " + error);
  return values;
}

std::vector<double> RWindow(std::span<const double> x, double rmin, double rmax, double w) {
  std::vector<double> values(x.size(), 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double r = x[i];
    // Points outside the interval keep 0.
    if (r < rmin || r > rmax) continue;
    double v = 0.0;
    // As with Hamming, flat, rising and falling are applied in that order. With w <= 0 neither
    // edge test can hold inside [rmin, rmax], so no cosine divides by w.
    if (rmin + w <= r && r <= rmax - w) v = 1.0;
    if (r < rmin + w) v = 0.5 * (1.0 - std::cos(kPi * (r - rmin) / w));
    if (r > rmax - w) v = 0.5 * (1.0 + std::cos(kPi * (r - rmax + w) / w));
    values[i] = v;
  }
  return values;
}

}  // namespace tivro
