/*
 * Turns a measured absorption spectrum into a normalised XANES and its derivatives, step by step,
 * as free functions on spans with failures returned in an `error` string. FindEdgeDefaults
 * proposes E_0 and E_1. FitAtomicAbsorption fits the polynomial above E_2 whose value at E_0 is
 * the edge step, and NormaliseXanes divides by that step, so it needs a fit without error.
 * DefaultRange, ClampRange and CountRangePoints turn an energy range into measured indices.
 * BuildGrid samples that range with both derivatives, and CursorStart and MoveCursor index the
 * resulting grid counted from 1.
 */
#include "xanes/xanes_numerics.h"

#include <algorithm>
#include <cmath>

#include "extraction/extract_steps.h"
#include "extraction/fitting_routines.h"
#include "platform/console.h"
#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

// Formats an energy for the error messages below.
std::string Ev(double e) { return FormatFixed(e, 0, 2) + " eV"; }

}  // namespace

EdgeDefaults FindEdgeDefaults(std::span<const double> E, std::span<const double> mu) {
  EdgeDefaults d;
  const int n = static_cast<int>(mu.size());
  // The scan starts at 1 because both indices begin at 0; strict > keeps the first maximum, <= the
  // last minimum, e.g. {0.5, 0.7, 0.5, 2, 3, 3} gives i_min 2 and i_max 4.
  for (int i = 1; i < n; ++i) {
    if (mu[i] > mu[d.i_max]) d.i_max = i;
    if (mu[i] <= mu[d.i_min]) d.i_min = i;
  }
  // The half-step point is sought below the first maximum only: on a
  // spectrum measured far above the edge the absorption falls again (mu0 ~
  // E^-3 on a sloping background), and the last point below half-way over
  // the whole spectrum is its end -- 11362 eV on ifeffit's Cu foil cu.xmu,
  // whose edge is at 8979 eV.
  const double half = (mu[d.i_max] + mu[d.i_min]) / 2;
  // When no point up to i_max is at or below half-way, i_half stays 0.
  for (int i = 0; i <= d.i_max; ++i) {
    if (mu[i] <= half) d.i_half = i;
  }
  d.E0 = E[d.i_half];
  d.E1 = E[d.i_min];
  return d;
}

int LastBelow(std::span<const double> E, double e) {
  // lower_bound on ascending E finds the first energy >= e, so one less is the last strictly
  // below: E = 8900 + 5i and e = 8951 give 11 - 1 = 10; e at or below E[0] gives 0.
  const int below = static_cast<int>(std::lower_bound(E.begin(), E.end(), e) - E.begin());
  return std::max(below - 1, 0);
}

AtomicAbsorption FitAtomicAbsorption(std::span<const double> E, std::span<const double> mu_bkg0,
                                     double E0, double E2, int p) {
  AtomicAbsorption a;
  const int n = static_cast<int>(E.size());
  a.i_2 = LastBelow(E, E2);
  a.i_e0 = LastBelow(E, E0);
  const int m = n - a.i_2;
  // The fit uses the m points from i_2 to the end, and power p has p + 1 coefficients: E =
  // 9000..9009 with E_2 = 9007.5 gives i_2 = 7 and m = 3, too few for p = 3.
  if (m < p + 1) {
    a.error = "E_2 = " + Ev(E2) + " leaves " + std::to_string(m) + " point(s) for a polynom of power " +
              std::to_string(p) + "; it needs " + std::to_string(p + 1) + ".";
    return a;
  }
  const std::span<const double> x = E.subspan(a.i_2), y = mu_bkg0.subspan(a.i_2);
  const double c = (x.front() + x.back()) / 2;
  // A single fitted point (p = 0) has zero width, so s falls back to 1 rather than dividing by
  // zero.
  const double s = x.back() > x.front() ? (x.back() - x.front()) / 2 : 1.0;
  std::vector<double> t(x.size());
  for (std::size_t j = 0; j < x.size(); ++j) t[j] = (x[j] - c) / s;
  const std::vector<double> coef = PolyFit(t, y, p);
  a.mu0.assign(E.size(), 0.0);
  // Points below i_e0 keep 0 here; NormaliseXanes later overwrites them with the step.
  for (int i = a.i_e0; i < n; ++i) a.mu0[i] = PolyValue(coef, (E[i] - c) / s);
  const double step = a.mu0[a.i_e0];
  // A zero or non-finite step would make every normalised value infinite or NaN.
  if (!std::isfinite(step) || step == 0) {
    a.error = "The atomic absorption at E_0 = " + Ev(E0) + " is " + FormatFixed(step, 0, 6) +
              ": no edge step to normalise by; choose another E_2 or power.";
  }
  return a;
}

std::vector<double> NormaliseXanes(std::span<const double> mu_bkg0, std::vector<double>& mu0, int i_e0) {
  const double step = mu0[i_e0];
  // This writes into the caller's mu0, so the flattened curve is visible after the call.
  for (int i = 0; i < i_e0; ++i) mu0[i] = step;
  std::vector<double> xanes(mu_bkg0.size());
  for (std::size_t i = 0; i < xanes.size(); ++i) xanes[i] = (mu_bkg0[i] - (mu0[i] - step)) / step;
  return xanes;
}

XanesRange DefaultRange(std::span<const double> E, double E0) {
  return {std::max(E0 - 100, E.front()), std::min(E0 + 150, E.back())};
}

XanesRange ClampRange(std::span<const double> E, double E_min, double E_max) {
  XanesRange r{std::max(E_min, E.front()), std::min(E_max, E.back())};
  // An empty clamped range such as 8950..8900 on 8800..9800 keeps E_max and becomes 8800..8900.
  if (r.E_max < r.E_min) r.E_min = E.front();
  return r;
}

RangePoints CountRangePoints(std::span<const double> E, const XanesRange& range) {
  RangePoints r;
  const int n = static_cast<int>(E.size());
  r.i_lo = std::min(FirstAtOrAbove(E, range.E_min), n - 1);
  r.i_hi = std::min(FirstAtOrAbove(E, range.E_max), n - 1);
  r.n_cur = r.i_hi - r.i_lo + 1;
  // nearbyint rounds half to even in the default rounding mode: 100 eV gives 501, 0.1 eV gives 1.5
  // and so 2, 0.3 eV gives 2.5 and so 2.
  const double sug = std::nearbyint((range.E_max - range.E_min) / kSuggestedStep + 1);
  r.n_sug = static_cast<int>(std::clamp(sug, 0.0, static_cast<double>(kXanesMaxPoints)));
  if (r.n_cur < kMinRangePoints) {
    r.error = "The range " + Ev(range.E_min) + " .. " + Ev(range.E_max) + " holds " +
              std::to_string(std::max(r.n_cur, 0)) + " measured point(s); the derivatives need at least " +
              std::to_string(kMinRangePoints) + ".";
  }
  return r;
}

namespace {

// The cubic of the spline interval k at x.
double Cubic(std::span<const double> E, std::span<const double> y, const SplineCoeffs& s, int k, double x) {
  const double h = x - E[k];
  return y[k] + h * (s.b[k] + h * (s.c[k] + h * s.d[k]));
}

// Central difference of width 2h on the cubic of x's own interval.
double CentralSlope(std::span<const double> E, std::span<const double> y, const SplineCoeffs& s, double x,
                    double h) {
  const int k = SplineInterval(x, E);
  return (Cubic(E, y, s, k, x + h) - Cubic(E, y, s, k, x - h)) / (2 * h);
}

}  // namespace

XanesGrid BuildGrid(std::span<const double> E, std::span<const double> xanes, const RangePoints& r, int n) {
  const SplineCoeffs s = SplineCoefficients(E, xanes);
  n = std::min(n, kXanesMaxPoints);
  XanesGrid g;
  // Any n up to n_cur, zero and negative included, keeps the measured points.
  const bool finer = n > r.n_cur;
  if (!finer) n = r.n_cur;
  g.u.resize(n);
  g.v.resize(n);
  g.d1.resize(n);
  g.d2.resize(n);
  const double h = finer ? (E[r.i_hi] - E[r.i_lo]) / (n - 1) : 0;
  for (int j = 0; j < n; ++j) {
    if (finer) {
      g.u[j] = E[r.i_lo] + j * h;
      g.v[j] = SplineValue(g.u[j], E, xanes, s);
    } else {
      g.u[j] = E[r.i_lo + j];
      g.v[j] = xanes[r.i_lo + j];  // the spline passes through its knots
    }
  }
  for (int j = 0; j < n; ++j) {
    // On measured points the width is the gap to the next point, and the previous gap at the last
    // point.
    const double hj = finer ? h : (j + 1 < n ? g.u[j + 1] - g.u[j] : g.u[j] - g.u[j - 1]);
    g.d1[j] = CentralSlope(E, xanes, s, g.u[j], hj);
  }
  for (int j = 1; j + 1 < n; ++j) {
    if (finer) {
      g.d2[j] = (g.v[j + 1] - 2 * g.v[j] + g.v[j - 1]) / (h * h);
    } else {
      const double right = (g.v[j + 1] - g.v[j]) / (g.u[j + 1] - g.u[j]);
      const double left = (g.v[j] - g.v[j - 1]) / (g.u[j] - g.u[j - 1]);
      g.d2[j] = (right - left) / ((g.u[j + 1] - g.u[j - 1]) / 2);
    }
  }
  // This needs n >= 3 so that indices 1 and n - 2 hold computed values.
  g.d2[0] = g.d2[1];
  g.d2[n - 1] = g.d2[n - 2];
  return g;
}

int CursorStart(std::span<const double> d1) {
  // max_element returns the first of equal largest values; +1 counts from 1, so {0, 1, 3, 2, 3, 1}
  // gives 3.
  return static_cast<int>(std::max_element(d1.begin(), d1.end()) - d1.begin()) + 1;
}

// Keys other than the four arrows leave the cursor where it is.
int MoveCursor(int cur, int n, int key_code) {
  switch (key_code) {
    case kKeyLeft: return cur >= 20 ? cur - 1 : cur;
    case kKeyRight: return cur <= n - 20 ? cur + 1 : cur;
    case kKeyCtrlLeft: return cur >= 30 ? cur - 20 : cur;
    case kKeyCtrlRight: return cur <= n - 30 ? cur + 20 : cur;
    default: return cur;
  }
}

}  // namespace tivro
