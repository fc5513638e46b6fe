/*
 * Provides the suite's rounding, the cubic spline and small scalar helpers. Round and Trunc go
 * through ClampToInt, so NaN gives 0 and out-of-range values give INT_MAX or INT_MIN.
 * SplineCoefficients turns knots into b, c and d. SplineValue picks an interval with
 * SplineInterval and evaluates that cubic, so the x and y passed to it must be the ones the
 * coefficients came from. Bad data and domain errors end the program through Terminate with an
 * exit code and a message.
 */
#include "shared/numerics.h"

#include <climits>
#include <cmath>
#include <string>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

// Converting NaN or an out-of-range double to int is undefined, so these cases are settled before
// the cast.
int ClampToInt(double r) {
  if (std::isnan(r)) return 0;
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

}  // namespace

// nearbyint rounds in the current mode, which the suite never changes from
// the default round-to-nearest-even.
double RoundReal(double x) { return std::nearbyint(x); }
int Round(double x) { return ClampToInt(std::nearbyint(x)); }
int Trunc(double x) { return ClampToInt(std::trunc(x)); }

// The test is written as !(>) so that a NaN abscissa also stops it, since every comparison with
// NaN is false. bad is the later index of the pair: {0, 2, 1} gives bad = 2.
bool StrictlyIncreasing(std::span<const double> x, int* bad) {
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (!(x[i] > x[i - 1])) {
      if (bad != nullptr) *bad = static_cast<int>(i);
      return false;
    }
  }
  return true;
}

SplineCoeffs SplineCoefficients(std::span<const double> x, std::span<const double> y) {
  const std::size_t n = x.size();
  SplineCoeffs s;
  if (n < 2) return s;
  // bad is at least 1, so x[bad - 1] exists. The message numbers knots from 1: bad = 2 reads "x[3]
  // = ... after x[2]".
  if (int bad = 0; !StrictlyIncreasing(x, &bad)) {
    Terminate(kExitBadData, "Spline knots must increase strictly: x[" + std::to_string(bad + 1) +
                                "] =" + FormatReal(x[bad]) + " after x[" + std::to_string(bad) +
                                "] =" + FormatReal(x[bad - 1]));
  }
  // The three vectors first hold the tridiagonal system: interval lengths in d, the diagonal in b
  // and the right side in c. The polynomial coefficients are then written over them.
  std::vector<double>& b = s.b;
  std::vector<double>& c = s.c;
  std::vector<double>& d = s.d;
  b.assign(n, 0.0);
  c.assign(n, 0.0);
  d.assign(n, 0.0);
  // With two knots, c and d stay 0, so the straight line also extends on both sides.
  if (n == 2) {
    b[0] = b[1] = (y[1] - y[0]) / (x[1] - x[0]);
    return s;
  }
  // Tridiagonal system: d = interval lengths, b = diagonal, c = right side.
  const std::size_t last = n - 1;
  d[0] = x[1] - x[0];
  c[1] = (y[1] - y[0]) / d[0];
  // c[i + 1] first holds the divided difference of interval i, and c[i] then becomes the
  // difference of two successive ones. For example, x {0,1,2} and y {0,1,4} give d0 = 1, c1 = 1,
  // then b1 = 4, c2 = 3 and c1 = 3 - 1 = 2.
  for (std::size_t i = 1; i < last; ++i) {
    d[i] = x[i + 1] - x[i];
    b[i] = 2.0 * (d[i - 1] + d[i]);
    c[i + 1] = (y[i + 1] - y[i]) / d[i];
    c[i] = c[i + 1] - c[i];
  }
  // End conditions: third derivatives of the end cubics through 4 points.
  b[0] = -d[0];
  b[last] = -d[last - 1];
  c[0] = c[last] = 0.0;
  // With exactly three knots there are no four points for an end cubic, so c[0] and c[last] stay
  // 0.
  if (n > 3) {
    c[0] = c[2] / (x[3] - x[1]) - c[1] / (x[2] - x[0]);
    c[last] = c[last - 1] / (x[last] - x[last - 2]) - c[last - 2] / (x[last - 1] - x[last - 3]);
    c[0] = c[0] * (d[0] * d[0]) / (x[3] - x[0]);
    c[last] = -c[last] * (d[last - 1] * d[last - 1]) / (x[last] - x[last - 3]);
  }
  // Forward elimination and back substitution.
  for (std::size_t i = 1; i <= last; ++i) {
    const double t = d[i - 1] / b[i - 1];
    b[i] = b[i] - t * d[i - 1];
    c[i] = c[i] - t * c[i - 1];
  }
  c[last] = c[last] / b[last];
  // The `i-- > 0` form counts from last - 1 down to 0 without wrapping the unsigned index.
  for (std::size_t i = last; i-- > 0;) c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
  // Polynomial coefficients.
  b[last] = (y[last] - y[last - 1]) / d[last - 1] + d[last - 1] * (c[last - 1] + 2.0 * c[last]);
  for (std::size_t i = 0; i < last; ++i) {
    b[i] = (y[i + 1] - y[i]) / d[i] - d[i] * (c[i + 1] + 2.0 * c[i]);
    d[i] = (c[i + 1] - c[i]) / d[i];
    // c is scaled by 3 only after b[i] and d[i] have used the unscaled c[i] and c[i + 1]; c[i + 1]
    // is scaled in the next pass, after its last use.
    c[i] = 3.0 * c[i];
  }
  c[last] = 3.0 * c[last];
  d[last] = d[last - 1];
  return s;
}

// Values in [x0, x1] return at once. Values below x0 go through the bisection and still end at
// interval 0. For six knots and u = 1.45: i = 1, j = 7; k = 4 gives i = 4; k = Round(5.5) = 6
// gives i = 6; the loop stops and returns 5.
int SplineInterval(double u, std::span<const double> x) {
  const int n = static_cast<int>(x.size());
  if (n < 2 || (x[0] <= u && u <= x[1])) return 0;
  // Bisection on knots numbered from 1, midpoints rounded half to even.
  int i = 1, j = n + 1;
  do {
    const int k = Round((i + j) / 2.0);
    if (u < x[k - 1]) {
      j = k;
    } else {
      i = k;
    }
  } while (j > i + 1);
  return i - 1;
}

double SplineValue(double u, std::span<const double> x, std::span<const double> y,
                   const SplineCoeffs& s) {
  // With fewer than two knots the value is the constant y[0], or 0 when there is none.
  if (x.size() < 2) return y.empty() ? 0.0 : y[0];
  const int i = SplineInterval(u, x);
  const double h = u - x[i];
  return y[i] + h * (s.b[i] + h * (s.c[i] + h * s.d[i]));
}

int Sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Rounding instead of truncating makes the result signed: 8/5 = 1.6 rounds to 2, giving 8 - 10 =
// -2; 7/5 rounds to 1, giving 2.
int IntMod(int a, int b) { return a - b * Round(static_cast<double>(a) / b); }

double Log10(double x) { return std::log(x) / 2.302585092994046; }

// x = 0 returns before any check, so (-2)^0 is 1. For a negative base, fmod(|x|, 2) == 1 picks the
// odd exponents: (-1.5)^-3 gives -exp(-3 ln 1.5) = -1/3.375. A zero base returns 0 for every other
// exponent.
double RealPower(double a, double x) {
  if (x == 0) return 1.0;
  double sign = 1.0;
  if (a < 0) {
    if (x != std::trunc(x)) {
      Terminate(kExitDomain, "RealPower: a negative base needs a whole exponent (base " +
                                 FormatSci(a, 13) + ", exponent " + FormatSci(x, 13) + ")");
    }
    // (-1)^|x|: odd whole exponents keep the minus sign.
    if (std::fmod(std::fabs(x), 2.0) == 1.0) sign = -1.0;
  }
  if (a == 0) return 0.0;
  return sign * std::exp(x * std::log(std::fabs(a)));
}

int IntMax(int a, int b) { return a < b ? b : a; }

}  // namespace tivro
