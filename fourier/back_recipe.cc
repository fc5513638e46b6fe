// The back transform: R window -> resampling on a fine uniform R grid ->
// FourierTrapezoid onto the k grid -> phase -> unweighting -> amplitude.
#include <cmath>
#include <numbers>
#include <string>

#include "fourier/fourier_recipes.h"
#include "fourier/recipe_checks.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

constexpr double kPi = std::numbers::pi;

// -1 for a < 0, +1 for a > 0, the other sign when a = 0.
int SignOrFlip(double a, int previous) { return a < 0.0 ? -1 : (a > 0.0 ? 1 : -previous); }

}  // namespace

WindowedTransform ApplyRWindow(std::span<const double> r, std::span<const double> re,
                               std::span<const double> im, double rmin, double rmax,
                               double width) {
  if (re.size() != r.size() || im.size() != r.size()) {
    Terminate(kExitDomain, "ApplyRWindow: R, Re and Im differ in length");
  }
  WindowedTransform w;
  w.window = RWindow(r, rmin, rmax, width);
  w.re.resize(r.size());
  w.im.resize(r.size());
  for (std::size_t j = 0; j < r.size(); ++j) {
    // Points outside [rmin, rmax] get a window of 0, so their Re and Im become 0; the window
    // itself is kept in the result so the dialogue can draw it over the transform.
    w.re[j] = re[j] * w.window[j];
    w.im[j] = im[j] * w.window[j];
  }
  return w;
}

FineTransform ResampleTransform(std::span<const double> r, std::span<const double> re,
                                std::span<const double> im, double rmin, double rmax) {
  // GridCount sets how many fine points span [rmin, rmax] at kResampleStep; at least 2 are needed
  // so that m - 1 in the spacing below is never zero.
  const double count = GridCount(rmin, rmax, kResampleStep);
  if (!(count >= 2.0) || re.size() != r.size() || im.size() != r.size()) {
    Terminate(kExitDomain, "ResampleTransform: needs R_max - R_min of at least half the step "
                           "and R, Re, Im of equal length");
  }
  const int m = static_cast<int>(count);
  FineTransform f;
  f.r.resize(m);
  // m points from rmin to rmax with both ends included, spaced (rmax - rmin)/(m - 1): rmin = 1,
  // rmax = 3, m = 5 gives 1, 1.5, 2, 2.5, 3.
  for (int i = 0; i < m; ++i) f.r[i] = rmin + (rmax - rmin) * i / (m - 1);
  // Each component gets its spline fitted once on the original R grid; the loop then only
  // evaluates that spline at every fine point.
  const SplineCoeffs sre = SplineCoefficients(r, re);
  const SplineCoeffs sim = SplineCoefficients(r, im);
  f.re.resize(m);
  f.im.resize(m);
  for (int i = 0; i < m; ++i) {
    f.re[i] = SplineValue(f.r[i], r, re, sre);
    f.im[i] = SplineValue(f.r[i], r, im, sim);
  }
  return f;
}

std::vector<double> UnwrapPhase(std::span<const double> a, std::span<const double> b) {
  const std::size_t n = a.size();
  if (b.size() != n) Terminate(kExitDomain, "UnwrapPhase: A and B differ in length");
  std::vector<double> phi(n);
  if (n == 0) return phi;
  // When a[0] is 0, the start sign is taken from b[0], and the first SignOrFlip call then flips
  // it, so branch is already 1 at i = 0. For example, a[0] = 0 and b[0] > 0 start at -1, flip to
  // +1, and give phi[0] = pi.
  int sign = a[0] < 0.0 ? -1 : (a[0] > 0.0 ? 1 : (b[0] > 0.0 ? -1 : 1));
  int previous = sign;
  int branch = 0;
  std::size_t largest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sign = SignOrFlip(a[i], sign);
    // Each change in the sign of the real part moves atan to its next branch, adding pi. With a =
    // 1 and then -1 (same b), the phase goes from atan(b) + pi/2 to atan(-b) + 3pi/2 instead of
    // jumping back.
    if (sign != previous) ++branch;
    previous = sign;
    if (a[i] > a[largest]) largest = i;
    phi[i] = a[i] != 0.0 ? std::atan(b[i] / a[i]) + branch * kPi + kPi / 2.0 : branch * kPi;
  }
  // The curve is shifted by pi as a whole where needed, so the sine of the phase at the largest
  // real part (the first one on ties) ends up positive.
  if (std::sin(phi[largest]) <= 0.0) {
    for (double& p : phi) p += kPi;
  }
  return phi;
}

// Validates the input with BackError, then windows, resamples, transforms with sign +1 onto a
// uniform k grid from kmin to kmax, unwraps the phase, and divides out k^power times the k-window.
BackResult BackTransform(const BackInput& in, const QuadratureOptions& options) {
  if (const std::string error = BackError(in); !error.empty()) {
    Terminate(kExitDomain, "BackTransform: " + error);
  }
  BackResult out;
  out.windowed = ApplyRWindow(in.r, in.re, in.im, in.rmin, in.rmax, in.r_width);
  out.fine = ResampleTransform(in.r, out.windowed.re, out.windowed.im, in.rmin, in.rmax);
  out.k = UniformGrid(in.kmin, in.kmax, static_cast<int>(GridCount(in.kmin, in.kmax, in.dk)));
  out.raw = FourierTrapezoid(+1, out.fine.r, out.fine.re, out.fine.im, out.k, options);
  out.phase = UnwrapPhase(out.raw.re, out.raw.im);
  out.window = KWindow(in.window.type, out.k, in.window.parameter, in.kmin, in.kmax);
  const std::size_t n = out.k.size();
  out.exafs.assign(n, 0.0);
  out.imaginary.assign(n, 0.0);
  out.amplitude.resize(n);
  out.amp_sin_phase.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Where k or the window is 0, EXAFS and its imaginary part stay 0, so the amplitude there is 0
    // and no division by zero happens.
    if (out.k[i] != 0.0 && out.window[i] != 0.0) {
      const double divisor = IntPower(out.k[i], in.power) * out.window[i];
      out.exafs[i] = out.raw.re[i] / divisor;
      out.imaginary[i] = out.raw.im[i] / divisor;
    }
    out.amplitude[i] =
        std::sqrt(out.exafs[i] * out.exafs[i] + out.imaginary[i] * out.imaginary[i]);
    out.amp_sin_phase[i] = out.amplitude[i] * std::sin(out.phase[i]);
  }
  return out;
}

}  // namespace tivro
