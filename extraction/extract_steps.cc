/*
 * Implements the extraction numerics as stateless free functions over spans, each returning a
 * plain struct whose one-line error stays empty on success. FirstAbove and FirstAtOrAbove are
 * binary searches, so every energy array must be sorted ascending. The index searches fix the cut
 * points of every step: the background, the cut at E3, the atomic range and the k range. Splines,
 * polynomial fits and the Victoreen fit come from the fitting routines.
 */
#include "extraction/extract_steps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "extraction/fitting_routines.h"
#include "fourier/bessel_window.h"
#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

// Formats an energy for the error lines; the background test expects 8010 to read "8010.00 eV".
std::string Ev(double e) { return FormatFixed(e, 0, 2) + " eV"; }

}  // namespace

// Inverts E - E0 = 3.81 k^2, e.g. E - E0 = 15.24 eV gives k = 2; below E0 the square root of a
// negative number is NaN.
double WaveNumber(double E, double E0) { return std::sqrt((E - E0) * 2 / 7.62); }

// For E = {1, 2, 3}, e = 2 gives 2 and e = 3 gives 3, one past the end.
int FirstAbove(std::span<const double> E, double e) {
  return static_cast<int>(std::upper_bound(E.begin(), E.end(), e) - E.begin());
}

// Equal energies count here: e = 3 on {1, 2, 3} gives 2.
int FirstAtOrAbove(std::span<const double> E, double e) {
  return static_cast<int>(std::lower_bound(E.begin(), E.end(), e) - E.begin());
}

double LiftNegativeAbsorption(std::vector<double>& mu) {
  if (mu.empty()) return 0;
  const double m = *std::min_element(mu.begin(), mu.end());
  if (m >= 0) return 0;
  // The shift is 2 - min, so the minimum lands on 2: {-0.5, 0.5, 1.5} becomes {2, 3, 4} and 2.5 is
  // returned.
  for (double& v : mu) v = v - m + 2;
  return -m + 2;
}

EdgeIndices FindEdge(std::span<const double> E, std::span<const double> mu) {
  const int n = static_cast<int>(E.size());
  EdgeIndices r;
  // Strict > keeps the first of equal maxima.
  for (int i = 1; i < n; ++i)
    if (mu[i] > mu[r.i_max]) r.i_max = i;
  // <= lets later equal minima win, so i_min is the last smallest point up to i_max; with i_max =
  // 0 both stay 0.
  for (int i = 1; i <= r.i_max; ++i)
    if (mu[i] <= mu[r.i_min]) r.i_min = i;
  // Forward slope from point i to i + 1; every call keeps i + 1 < n.
  auto slope = [&](int i) { return (mu[i + 1] - mu[i]) / (E[i + 1] - E[i]); };
  r.i_edge = r.i_min;
  // A single point has no slope, and i_edge stays at i_min.
  if (r.i_min + 1 < n) {
    double best = slope(r.i_min);
    // Strict > keeps the earliest of equal steepest slopes; when i_min equals i_max the loop is
    // empty.
    for (int i = r.i_min; i < r.i_max; ++i) {
      if (slope(i) > best) {
        best = slope(i);
        r.i_edge = i;
      }
    }
  }
  const int i = r.i_edge;
  // For mu = {3, 1, 9, 9, 9} the steepest slope 8 starts at 1, and slope(2) = 0 beats slope(0) =
  // -2, so the edge moves to 2.
  if (i >= 1 && i + 2 < n && slope(i + 1) > slope(i - 1)) r.i_edge = i + 1;
  return r;
}

double DefaultE1(std::span<const double> E, const EdgeIndices& edge) {
  return edge.i_min == 0 ? 0.0 : E[edge.i_min - 1];
}

double DefaultE2(std::span<const double> E, const EdgeIndices& edge, double E0) {
  // Mirrors i_min about i_max: i_min 1 and i_max 3 give point 5; out of range or below E0 the
  // default is E0 + 10.
  const int i = 2 * edge.i_max - edge.i_min;
  if (i < 0 || i >= static_cast<int>(E.size()) || E[i] < E0) return E0 + 10;
  return E[i];
}

Background FitBackground(std::span<const double> E, std::span<const double> mu, double E1) {
  Background b;
  // i1 counts the points with E <= E1; the fit uses all of them and no others.
  b.i1 = FirstAbove(E, E1);
  if (b.i1 < 2) {
    b.error = "E_1 = " + Ev(E1) + " leaves " + std::to_string(b.i1) +
              " point(s) for the background fit; it needs two: E_1 at least " + Ev(E[1]) + ".";
    return b;
  }
  // The fit sees only the first i1 points, but the background is evaluated and subtracted at every
  // energy below.
  const VictoreenResult fit = VictoreenFit(E.first(b.i1), mu.first(b.i1));
  if (!fit.usable) {
    b.error = "The background fit up to E_1 = " + Ev(E1) + " has no finite solution; choose another E_1.";
    return b;
  }
  b.A = fit.A;
  b.B = fit.B;
  b.zero_terms = fit.zero_terms;
  b.bkg.resize(E.size());
  b.mu_bkg.resize(E.size());
  for (std::size_t i = 0; i < E.size(); ++i) {
    const double t = 1 / E[i];
    b.bkg[i] = fit.A + fit.B * (t * t * t);
    b.mu_bkg[i] = mu[i] - b.bkg[i];
  }
  return b;
}

EnergyGrid CutAndRegrid(std::span<const double> E, std::span<const double> mu_bkg, double E0,
                        double E3) {
  EnergyGrid g;
  const int n_all = static_cast<int>(E.size());
  // Keeps points up to and including the first at or above E3: E3 = 75 on 10, 20, ..., 100 keeps 8
  // points and reports 80; E3 beyond the data keeps all.
  const int n = std::min(FirstAtOrAbove(E, E3) + 1, n_all);  // points kept
  g.E3 = E[n - 1];
  const auto e = E.first(n);
  // i0 searches only the kept points, so an E0 above the cut energy is refused.
  const int i0 = FirstAtOrAbove(e, E0);
  if (i0 >= n) {
    g.error = "E_0 = " + Ev(E0) + " lies at or beyond E_3 = " + Ev(g.E3) + ": no data above the edge.";
    return g;
  }
  const double gap = e[i0] - E0;
  // The gap is split into m - 1 equal steps, at least four. A gap of 7.3 gives m = 7, so 5 points
  // are inserted at steps of 7.3/6. A gap of 2 gives m = 5 and 3 points at steps of 0.5. E0 itself
  // is not inserted, only points strictly between E0 and e[i0].
  int m = Trunc(gap);
  if (m < 5) m = 5;
  const int inserted = gap > 0 ? m - 2 : 0;  // E0 on a measured point: nothing to fill
  // The capacity counts the kept points plus the inserted ones.
  if (n + inserted > kExtractCapacity) {
    g.error = "E_0 = " + Ev(E0) + " would need " + std::to_string(inserted) +
              " points between it and the next energy; with the " + std::to_string(n) +
              " points of the data that passes the " + std::to_string(kExtractCapacity) + " the program holds.";
    return g;
  }
  // Spline window: up to four points below i0 and i0 through i0 + 3, clipped at 0 and at the last
  // kept point.
  const int lo = std::max(0, i0 - 4), hi = std::min(n - 1, i0 + 3);
  const auto xs = E.subspan(lo, hi - lo + 1), ys = mu_bkg.subspan(lo, hi - lo + 1);
  const SplineCoeffs s = SplineCoefficients(xs, ys);
  const double h = gap / (m - 1);
  g.E.reserve(n + inserted);
  g.mu_bkg.reserve(n + inserted);
  // Output order is measured points below E0, the inserted points, then measured points from i0 to
  // the cut, so energies stay strictly increasing.
  g.E.assign(E.begin(), E.begin() + i0);
  g.mu_bkg.assign(mu_bkg.begin(), mu_bkg.begin() + i0);
  for (int j = 1; j <= inserted; ++j) {
    g.E.push_back(E0 + j * h);
    g.mu_bkg.push_back(SplineValue(g.E.back(), xs, ys, s));
  }
  g.E.insert(g.E.end(), E.begin() + i0, E.begin() + n);
  g.mu_bkg.insert(g.mu_bkg.end(), mu_bkg.begin() + i0, mu_bkg.begin() + n);
  return g;
}

std::string CheckAtomicRange(std::span<const double> E, double E2, int p) {
  const int n = static_cast<int>(E.size());
  // Points strictly above E2, up to the end of the given data.
  const int points = n - FirstAbove(E, E2);
  if (points < 2) {
    return "E_2 = " + Ev(E2) + " leaves " + std::to_string(points) +
           " point(s) of the atomic-like range; it needs two below E_3.";
  }
  // A polynomial of power p has p + 1 coefficients, so it needs at least that many points.
  if (points < p + 1) {
    return "The atomic-like range holds " + std::to_string(points) + " points, too few for a polynom of power " +
           std::to_string(p) + ".";
  }
  return "";
}

double PowerSeries(std::span<const double> coef, double x) {
  double sum = 0;
  for (std::size_t j = 0; j < coef.size(); ++j) sum += coef[j] * RaisePower(x, static_cast<int>(j));
  return sum;
}

FirstAtomic FitFirstAtomic(std::span<const double> E, std::span<const double> mu_bkg, double E2,
                           int p) {
  FirstAtomic f;
  f.error = CheckAtomicRange(E, E2, p);
  if (!f.error.empty()) return f;
  const int n = static_cast<int>(E.size());
  const int i2 = FirstAbove(E, E2);
  const int M = n - i2;
  const SplineCoeffs s = SplineCoefficients(E, mu_bkg);
  // M points spaced evenly from E[i2] to E[n-1] inclusive; CheckAtomicRange ensured M >= 2, so the
  // divisor is at least 1. For E from 9000 to 9290 by 10 and E2 = 9095, i2 = 10 and the 20 points
  // run from 9100 to 9290.
  const double step = (E[n - 1] - E[i2]) / (n - 1 - i2);
  const double first = E[0], last = E[n - 1];
  std::vector<double> w(M);
  f.u.resize(M);
  f.v.resize(M);
  for (int j = 0; j < M; ++j) {
    f.u[j] = E[i2] + j * step;
    f.v[j] = SplineValue(f.u[j], E, mu_bkg, s);
    // The fit and the evaluation below use the same scaled variable, so coef applies to both.
    w[j] = (f.u[j] - first) / last;
  }
  f.coef = PolyFit(w, f.v, p);
  f.mu0_1.resize(n);
  for (int i = 0; i < n; ++i) f.mu0_1[i] = PowerSeries(f.coef, (E[i] - first) / last);
  return f;
}

KGrid ToKSpace(std::span<const double> E, std::span<const double> residual,
               std::span<const double> mu0_1, double E0, double kmin, double kmax, int n) {
  KGrid g;
  // Written negated so that NaN limits are refused as well.
  if (!(kmax > kmin)) {
    g.error = "K_max = " + FormatFixed(kmax, 0, 3) + " must lie above K_min = " + FormatFixed(kmin, 0, 3) + ".";
    return g;
  }
  const int all = static_cast<int>(E.size());
  // The last point is the first at or above E0 + 3.81 kmax^2, capped at the final point, so a
  // K_max beyond the data keeps everything up to the end.
  const int last = std::min(FirstAtOrAbove(E, E0 + kEnergyPerK2 * kmax * kmax), all - 1);
  // Points below the edge have no wavenumber: the range starts at E0.
  const int ik = FirstAtOrAbove(E, std::max(E0 + kEnergyPerK2 * kmin * kmin, E0));
  // With k = 0.5 i, kmin 1 and kmax 5 select points 2 to 10, nine points; count is zero or
  // negative when ik passes last, hence the max in the message.
  const int count = last - ik + 1;
  if (count < kMinKPoints) {
    g.error = "The range K_min = " + FormatFixed(kmin, 0, 3) + " to K_max = " + FormatFixed(kmax, 0, 3) +
              " holds " + std::to_string(std::max(count, 0)) + " point(s); it needs " +
              std::to_string(kMinKPoints) + ".";
    return g;
  }
  g.k.resize(count);
  g.chi_w.resize(count);
  g.m1.resize(count);
  for (int j = 0; j < count; ++j) {
    const int i = ik + j;
    g.k[j] = WaveNumber(E[i], E0);
    // At the edge itself k = 0, so for n > 0 the weighted value is 0.
    g.chi_w[j] = residual[i] * RaisePower(g.k[j], n);
    g.m1[j] = mu0_1[i];
  }
  return g;
}

double DivideByPower(double v, double k, int n) {
  // Checked before k, so k = 0 with n = 0 returns v unchanged.
  if (n <= 0) return v;
  if (k == 0) return 0;
  return v / RaisePower(k, n);
}

std::vector<double> PolynomialZeroLine(std::span<const double> k, std::span<const double> chi_w,
                                       int p2) {
  const int n = static_cast<int>(k.size());
  const SplineCoeffs s = SplineCoefficients(k, chi_w);
  std::vector<double> kappa(n), eta(n);
  // A uniform grid with the same endpoints and count as k.
  const double step = (k[n - 1] - k[0]) / (n - 1);
  for (int j = 0; j < n; ++j) {
    kappa[j] = k[0] + j * step;
    eta[j] = SplineValue(kappa[j], k, chi_w, s);
  }
  // Fitted in unscaled k; power 0 gives the mean of the resampled signal.
  const std::vector<double> coef = PolyFit(kappa, eta, p2);
  std::vector<double> line(n);
  for (int i = 0; i < n; ++i) line[i] = PowerSeries(coef, k[i]);
  return line;
}

double SumOfSquares(std::span<const double> y) {
  long double s = 0;
  // Summed in long double: {3, -4, 12} gives 169.
  for (double v : y) s += static_cast<long double>(v) * v;
  return static_cast<double>(s);
}

FTCheck FourierCheck(std::span<const double> k, std::span<const double> chi_w,
                     std::span<const double> mu0_3) {
  const int n = static_cast<int>(k.size());
  const double pi = std::numbers::pi;
  const std::vector<double> W = KWindow(1, k, 2, k[0], k[n - 1]);
  std::vector<double> a(n), d(n);
  // Rectangle-rule weights times the window; a[n-1] stays 0, and the transform loop also stops
  // before the last point.
  for (int i = 0; i + 1 < n; ++i) a[i] = (k[i + 1] - k[i]) * W[i];
  // The two transforms differ only in this: d is the signal less the zero-line.
  for (int i = 0; i < n; ++i) d[i] = chi_w[i] - mu0_3[i];
  FTCheck ft;
  const double norm = std::sqrt(2 / pi);
  // 201 values of R, from 0 to 4 in steps of 0.02.
  for (int j = 0; j <= 200; ++j) {
    const double R = 0.02 * j;
    double P1 = 0, Q1 = 0, P2 = 0, Q2 = 0;
    for (int i = 0; i + 1 < n; ++i) {
      // The phase 2 R k makes a signal sin(2 R0 k) peak at R = R0, e.g. sin(5 k) at 2.5.
      const double c = std::cos(2 * R * k[i]), s = std::sin(2 * R * k[i]);
      P1 += a[i] * chi_w[i] * c;
      Q1 += a[i] * chi_w[i] * s;
      P2 += a[i] * d[i] * c;
      Q2 += a[i] * d[i] * s;
    }
    ft.R.push_back(R);
    ft.signal.push_back(norm * std::sqrt(P1 * P1 + Q1 * Q1));
    ft.corrected.push_back(norm * std::sqrt(P2 * P2 + Q2 * Q2));
  }
  return ft;
}

std::vector<double> VictoreenEtalon(std::span<const double> k, double C, double D, double E0) {
  auto V = [&](double E) {
    // lambda is in Angstrom for E in eV: 8979 eV gives about 1.38 A.
    const double lambda = kHcEvAngstrom / E;
    return C * RaisePower(lambda, 3) - D * RaisePower(lambda, 4);
  };
  // Dividing by V(E0) makes the etalon 1 at k = 0.
  const double v0 = V(E0);
  std::vector<double> etalon(k.size());
  for (std::size_t i = 0; i < k.size(); ++i) etalon[i] = V(E0 + kEnergyPerK2 * k[i] * k[i]) / v0;
  return etalon;
}

}  // namespace tivro
