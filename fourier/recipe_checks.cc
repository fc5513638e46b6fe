/*
 * Validates the user's answers for the forward and back transforms before anything is computed,
 * returning a one-sentence refusal or "" when the answers pass. Private helpers check finiteness,
 * uniform grids and tabulated corrections, and the public checks combine them. ForwardError and
 * BackError chain those checks in dialogue order and stop at the first refusal. Where a check
 * builds a spline, window or grid from the answers, it first confirms the shape and order those
 * need.
 */
#include "fourier/recipe_checks.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

// A value in a message: a blank, then up to 6 significant digits
// ("k = 24.95", "k = -0.000890501").
std::string Num(double v) {
  // 32 characters hold any %.6g rendering of a double plus its leading blank, so snprintf cannot
  // truncate.
  char text[32];
  std::snprintf(text, sizeof text, " %.6g", v);
  return text;
}

// Returns false at the first NaN or infinity; an empty list counts as finite.
bool Finite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// A grid from lo to hi at about `step`, its ends and step named as typed.
std::string GridError(double lo, double hi, double step, int max_points, std::string_view lo_name,
                      std::string_view hi_name, std::string_view step_name) {
  const std::string lo_s(lo_name), hi_s(hi_name), step_s(step_name);
  // Finiteness comes first: a NaN step would otherwise fail the next comparison and be reported
  // misleadingly as not larger than 0.
  if (!Finite({lo, hi, step})) return lo_s + ", " + hi_s + " and " + step_s + " must be finite numbers";
  if (!(step > 0.0)) return step_s + " must be larger than 0";
  if (!(hi > lo)) return hi_s + " must be larger than " + lo_s;
  // The count is taken only once the ends and step are sane; per the tests, 0 to 0.01 at step 0.02
  // yields 2 points but 0 to 0.009 does not, hence the step/2 wording.
  const double count = GridCount(lo, hi, step);
  if (count < 2.0) return hi_s + " - " + lo_s + " must be at least " + step_s + "/2";
  if (count > max_points) {
    return "The grid from " + lo_s + " to " + hi_s + " in steps of " + step_s +
           " would hold more than " + std::to_string(max_points) + " points";
  }
  return "";
}

std::string TableError(const Tabulated& table, std::string_view name) {
  const std::string n(name);
  // Columns of different lengths get the same refusal as a table that is too short.
  if (table.x.size() != table.y.size() || table.x.size() < 2) {
    return "The " + n + " file must hold at least 2 points";
  }
  // StrictlyIncreasing gives the 0-based index of the first offending point; the message numbers
  // it from 1.
  if (int bad = 0; !StrictlyIncreasing(table.x, &bad)) {
    return "The k values of the " + n + " file must increase (point " + std::to_string(bad + 1) +
           ", k =" + Num(table.x[bad]) + ")";
  }
  return "";
}

// The first k where the table's spline is not finite (or 0, when
// `nonzero`), as a message.
std::string SplineValuesError(const Tabulated& table, std::span<const double> k,
                              std::string_view name, bool nonzero) {
  // The spline is built only on a table that passed TableError.
  if (std::string e = TableError(table, name); !e.empty()) return e;
  const SplineCoeffs coeffs = SplineCoefficients(table.x, table.y);
  for (const double kj : k) {
    const double v = SplineValue(kj, table.x, table.y, coeffs);
    if (!std::isfinite(v)) return "The " + std::string(name) + " is not finite at k =" + Num(kj);
    // Zero is refused only when nonzero is set, which CorrectionsError does for the amplitude
    // alone, the value the signal is divided by.
    if (nonzero && v == 0.0) {
      return "The amplitude is 0 at k =" + Num(kj) + ": the signal cannot be divided by it";
    }
  }
  return "";
}

}  // namespace

std::string RGridError(double rmin, double rmax, double dr, int max_points) {
  return GridError(rmin, rmax, dr, max_points, "R_min", "R_max", "dR");
}

std::string KIntervalError(std::span<const double> k, std::span<const double> chi, int power,
                           const WindowSettings& window, double kmin, double kmax) {
  // Bounds come first, then column lengths, then the specific beyond-the-last-k case, which would
  // otherwise surface as the vaguer no-point refusal.
  if (!Finite({kmin, kmax})) return "K_min and K_max must be finite numbers";
  if (!(kmax > kmin)) return "K_max must be larger than K_min";
  if (k.size() != chi.size()) return "The k and chi columns of the signal differ in length";
  if (k.empty()) return "The signal holds no points";
  if (kmin > k.back()) return "K_min lies beyond the last k of the signal," + Num(k.back());
  const KRange range = FindKRange(k, kmin, kmax);
  if (range.count == 0) return "No point of the signal lies between K_min and K_max";
  if (range.count == 1) {
    return "Only one point of the signal lies between K_min and K_max: the transform needs two";
  }
  // Only the kept points must increase and go on to the window and weighting checks; values
  // outside [K_min, K_max] are never examined.
  const std::span<const double> cut = k.subspan(range.first, range.count);
  if (int bad = 0; !StrictlyIncreasing(cut, &bad)) {
    return "The k values of the signal must increase (k =" + Num(cut[bad]) + " after" +
           Num(cut[bad - 1]) + ")";
  }
  if (std::string e = KWindowError(window.type, cut, window.parameter, kmin, kmax); !e.empty()) {
    return e;
  }
  // The product is tested rather than chi alone because k^power can overflow: with power 400,
  // 16^400 = 2^1600 exceeds the largest double.
  for (int j = range.first; j < range.first + range.count; ++j) {
    if (!std::isfinite(chi[j] * IntPower(k[j], power))) {
      return "The weighted signal chi*k^" + std::to_string(power) + " is not finite at k =" +
             Num(k[j]);
    }
  }
  return "";
}

std::string CorrectionsError(std::span<const double> k, const std::optional<Tabulated>& amplitude,
                             const std::optional<PhaseCorrection>& phase) {
  if (amplitude) {
    // Amplitude, central phase and backscattering phase are checked in that order; an absent table
    // is skipped and the first refusal is returned.
    if (std::string e = SplineValuesError(*amplitude, k, "amplitude", true); !e.empty()) return e;
  }
  if (phase && phase->central) {
    if (std::string e = SplineValuesError(*phase->central, k, "central atom phase", false);
        !e.empty()) {
      return e;
    }
  }
  if (phase && phase->backscattering) {
    if (std::string e =
            SplineValuesError(*phase->backscattering, k, "backscattering atom phase", false);
        !e.empty()) {
      return e;
    }
  }
  return "";
}

std::string ForwardError(const ForwardInput& in) {
  if (std::string e = KIntervalError(in.k, in.chi, in.power, in.window, in.kmin, in.kmax);
      !e.empty()) {
    return e;
  }
  // FindKRange gets the inputs KIntervalError just accepted, so the corrections are tested on
  // exactly the kept k.
  const KRange range = FindKRange(in.k, in.kmin, in.kmax);
  const std::span<const double> cut = std::span(in.k).subspan(range.first, range.count);
  if (std::string e = CorrectionsError(cut, in.amplitude, in.phase); !e.empty()) return e;
  // The R grid comes after the k interval and corrections, so a bad K_max or amplitude hides a bad
  // dR.
  return RGridError(in.rmin, in.rmax, in.dr, in.max_points);
}

std::string TransformError(std::span<const double> r, std::span<const double> re,
                           std::span<const double> im) {
  // Unequal column lengths are refused with the same message as a transform that is too short.
  if (re.size() != r.size() || im.size() != r.size() || r.size() < 2) {
    return "The Fourier transform must hold at least 2 points";
  }
  if (int bad = 0; !StrictlyIncreasing(r, &bad)) {
    return "The R values of the Fourier transform must increase (R =" + Num(r[bad]) + " after" +
           Num(r[bad - 1]) + ")";
  }
  for (std::size_t j = 0; j < r.size(); ++j) {
    // The point is reported counted from 1.
    if (!Finite({r[j], re[j], im[j]})) {
      return "The Fourier transform is not finite at point " + std::to_string(j + 1);
    }
  }
  return "";
}

std::string RWindowError(std::span<const double> r, double rmin, double rmax, double width,
                         int max_points) {
  if (!Finite({rmin, rmax, width})) {
    return "R_min, R_max and the width of the R window must be finite numbers";
  }
  if (!(rmax > rmin)) return "R_max must be larger than R_min";
  // The span is counted against the fixed resampling step kResampleStep, not the transform's own
  // spacing; the messages give it as 0.005 A, so at least 0.0025 A is needed.
  const double count = GridCount(rmin, rmax, kResampleStep);
  if (count < 2.0) {
    return "R_max - R_min must be at least 0.0025 A, half the 0.005 A step of the resampling";
  }
  if (count > max_points) {
    // The longest span allowed is max_points - 1 resampling steps.
    return "R_max - R_min must not exceed" + Num((max_points - 1) * kResampleStep) +
           " A: the 0.005 A resampling grid holds at most " + std::to_string(max_points) +
           " points";
  }
  // One nonzero window value at a point of the transform is enough; the loop returns at the first.
  const std::vector<double> window = RWindow(r, rmin, rmax, width);
  for (const double w : window) {
    if (w != 0.0) return "";
  }
  return "The R window is 0 at every point of the Fourier transform";
}

std::string KGridError(double kmin, double kmax, double dk, int power,
                       const WindowSettings& window, int max_points) {
  if (std::string e = GridError(kmin, kmax, dk, max_points, "K_min", "K_max", "dK"); !e.empty()) {
    return e;
  }
  // The grid is rebuilt from the count GridError accepted, so the window and weighting are checked
  // on actual grid points.
  const std::vector<double> k = UniformGrid(kmin, kmax, static_cast<int>(GridCount(kmin, kmax, dk)));
  if (std::string e = KWindowError(window.type, k, window.parameter, kmin, kmax); !e.empty()) {
    return e;
  }
  const std::vector<double> w = KWindow(window.type, k, window.parameter, kmin, kmax);
  for (std::size_t i = 0; i < k.size(); ++i) {
    // Points where k or the window is 0 are skipped; only an underflowing product of nonzero
    // factors is refused, e.g. k = 0.001 with power 300 gives 1e-900, which is 0 as a double.
    if (k[i] != 0.0 && w[i] != 0.0 && IntPower(k[i], power) * w[i] == 0.0) {
      return "k^" + std::to_string(power) + " times the window is 0 at k =" + Num(k[i]) +
             ": the signal cannot be divided by it";
    }
  }
  return "";
}

// Transform, then R window, then k grid: a one-point transform therefore hides a bad R window or
// dK.
std::string BackError(const BackInput& in) {
  if (std::string e = TransformError(in.r, in.re, in.im); !e.empty()) return e;
  if (std::string e = RWindowError(in.r, in.rmin, in.rmax, in.r_width, in.max_points); !e.empty()) {
    return e;
  }
  return KGridError(in.kmin, in.kmax, in.dk, in.power, in.window, in.max_points);
}

}  // namespace tivro
