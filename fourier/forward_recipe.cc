// The forward transform: chi(k) -> k^n weighting -> [Kmin, Kmax] -> window
// -> corrections -> FourierSpline onto the R grid.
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

// The spline of a table at each k.
std::vector<double> SplineAt(const Tabulated& table, std::span<const double> k) {
  // The coefficients are fitted once for the whole table and reused at every point of k, so a call
  // costs one fit plus one evaluation per point.
  const SplineCoeffs coeffs = SplineCoefficients(table.x, table.y);
  std::vector<double> values(k.size());
  for (std::size_t j = 0; j < k.size(); ++j) values[j] = SplineValue(k[j], table.x, table.y, coeffs);
  return values;
}

}  // namespace

// Scales each chi by k to the integer power: k = 2, chi = 0.1 and power 3 give 0.8.
std::vector<double> WeightSignal(std::span<const double> k, std::span<const double> chi,
                                 int power) {
  // Unequal lengths end the program here instead of reading past the shorter span.
  if (chi.size() != k.size()) Terminate(kExitDomain, "WeightSignal: k and chi differ in length");
  std::vector<double> y(k.size());
  for (std::size_t j = 0; j < k.size(); ++j) y[j] = chi[j] * IntPower(k[j], power);
  return y;
}

// Assumes k increases: it takes the first point with k >= kmin, then extends while the next point
// stays <= kmax. For k = {2, 3, 4, 5, 6}, kmin 3 and kmax 5 it returns first 1, count 3. The
// negated test of the first loop also skips leading NaN values.
KRange FindKRange(std::span<const double> k, double kmin, double kmax) {
  const int n = static_cast<int>(k.size());
  int first = 0;
  while (first < n && !(k[first] >= kmin)) ++first;
  // No point at or above kmin, or a first such point already past kmax, gives count 0, with first
  // at n or at that point.
  if (first == n || !(k[first] <= kmax)) return {first, 0};
  int last = first;
  while (last + 1 < n && k[last + 1] <= kmax) ++last;
  return {first, last - first + 1};
}

WindowedSignal CutAndWindow(std::span<const double> k, std::span<const double> weighted,
                            const WindowSettings& window, double kmin, double kmax) {
  const KRange range = FindKRange(k, kmin, kmax);
  WindowedSignal cut;
  cut.first = range.first;
  // A count of 0 leaves the cut empty; first records where the cut starts in the full grid.
  cut.k.assign(k.begin() + range.first, k.begin() + range.first + range.count);
  cut.weighted.assign(weighted.begin() + range.first,
                      weighted.begin() + range.first + range.count);
  // The window gets the nominal kmin and kmax, not the first and last sampled k.
  cut.window = KWindow(window.type, cut.k, window.parameter, kmin, kmax);
  cut.windowed.resize(cut.k.size());
  for (std::size_t j = 0; j < cut.k.size(); ++j) cut.windowed[j] = cut.weighted[j] * cut.window[j];
  return cut;
}

// Divides out the amplitude, then applies the phase as a factor e^(-i*phase): re = A*cos(phase),
// im = -A*sin(phase). Without a phase correction the phase is 0, so re equals the corrected signal
// and im is zero.
ComplexSignal CorrectSignal(std::span<const double> k, std::span<const double> windowed,
                            const std::optional<Tabulated>& amplitude,
                            const std::optional<PhaseCorrection>& phase) {
  const std::size_t n = k.size();
  ComplexSignal s;
  s.corrected.assign(windowed.begin(), windowed.end());
  if (amplitude) {
    const std::vector<double> a = SplineAt(*amplitude, k);
    for (std::size_t j = 0; j < n; ++j) s.corrected[j] /= a[j];
  }
  s.phase.assign(n, 0.0);
  if (phase) {
    // edge_type 1 adds no constant phase; edge_type 2 adds pi, which flips the signs of re and im.
    const double edge = (phase->edge_type - 1) * std::numbers::pi;
    std::vector<double> central(n, 0.0), back(n, 0.0);
    if (phase->central) central = SplineAt(*phase->central, k);
    if (phase->backscattering) back = SplineAt(*phase->backscattering, k);
    for (std::size_t j = 0; j < n; ++j) s.phase[j] = edge + central[j] + back[j];
  }
  s.re.resize(n);
  s.im.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    s.re[j] = s.corrected[j] * std::cos(s.phase[j]);
    s.im[j] = -s.corrected[j] * std::sin(s.phase[j]);
  }
  return s;
}

// Rounds the count so a step that does not divide the range exactly still gives a whole number of
// points: 0 to 6 at 0.02 gives 301.
double GridCount(double lo, double hi, double step) { return RoundReal((hi - lo) / step + 1.0); }

std::vector<double> UniformGrid(double lo, double hi, int count) {
  // Fewer than 2 points, as when lo equals hi, end the program, since the step divides by count -
  // 1.
  if (count < 2) Terminate(kExitDomain, "UniformGrid: a grid needs 2 points or more");
  // The step comes from the endpoints, not the requested step, so the last point equals hi up to
  // rounding.
  const double step = (hi - lo) / (count - 1);
  std::vector<double> grid(count);
  for (int i = 0; i < count; ++i) grid[i] = lo + i * step;
  return grid;
}

ForwardResult ForwardTransform(const ForwardInput& in, const QuadratureOptions& options) {
  // ForwardError returns an empty string for valid input; any message ends the program before any
  // work starts.
  if (const std::string error = ForwardError(in); !error.empty()) {
    Terminate(kExitDomain, "ForwardTransform: " + error);
  }
  ForwardResult out;
  // Weighting runs on the full grid, so out.weighted keeps every point while the later stages see
  // only the cut.
  out.weighted = WeightSignal(in.k, in.chi, in.power);
  out.cut = CutAndWindow(in.k, out.weighted, in.window, in.kmin, in.kmax);
  out.signal = CorrectSignal(out.cut.k, out.cut.windowed, in.amplitude, in.phase);
  out.r = UniformGrid(in.rmin, in.rmax, static_cast<int>(GridCount(in.rmin, in.rmax, in.dr)));
  // Sign -1 makes this the k to R transform, taken over the cut grid only.
  out.transform = FourierSpline(-1, out.cut.k, out.signal.re, out.signal.im, out.r, options);
  out.modulus = Modulus(out.transform);
  return out;
}

}  // namespace tivro
