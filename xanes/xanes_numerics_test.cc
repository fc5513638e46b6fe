// The XANES numerics against independent evaluations written here: the
// defaults, the atomic absorption and the normalisation, the range and its
// points, the grid with both derivatives, and the cursor.
#include "xanes/xanes_numerics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extraction/fitting_routines.h"
#include "platform/console.h"
#include "platform/testing/reference_spline.h"
#include "xanes/testing_edge_reference.h"

namespace tivro {
namespace {

std::vector<double> Ramp(double first, double step, int n) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = first + step * i;
  return v;
}

// ---- Defaults ----------------------------------------------------------

struct DefaultsCase {
  const char* what;
  std::vector<double> mu;
  int i_min, i_max, i_half;
};

TEST(EdgeDefaults, TakeTheLastMinimumTheFirstMaximumAndTheLastPointBelowHalf) {
  const DefaultsCase cases[] = {
      {"a plain edge", {1, 0.5, 0.6, 2, 3, 2.5}, 1, 4, 2},
      {"two equal minima: the later one", {0.5, 0.7, 0.5, 2, 3, 3}, 2, 4, 2},
      {"falling from the first point", {0.4, 0.3, 0.2, 1, 2, 1.9}, 2, 4, 3},
      {"two equal maxima: the first one; a dip after the edge", {0.1, 0.2, 3, 1, 3, 2}, 0, 2, 1},
      // The tail of a long scan falls below half-way again: E_0 stays at
      // the edge, not at the end of the spectrum.
      {"a long scan whose tail falls below half", {0.2, 0.1, 0.5, 1.5, 2.2, 2.0, 1.6, 1.2, 1.0, 0.9}, 1, 4, 2},
  };
  for (const DefaultsCase& c : cases) {
    const std::vector<double> E = Ramp(8950, 1, static_cast<int>(c.mu.size()));
    const EdgeDefaults d = FindEdgeDefaults(E, c.mu);
    EXPECT_EQ(d.i_min, c.i_min) << c.what;
    EXPECT_EQ(d.i_max, c.i_max) << c.what;
    EXPECT_EQ(d.i_half, c.i_half) << c.what;
    EXPECT_EQ(d.E1, E[c.i_min]) << c.what;
    EXPECT_EQ(d.E0, E[c.i_half]) << c.what;
  }
}

// ---- Atomic absorption and normalisation -------------------------------

// Least squares in the raw energy (the reference's normal equations in long
// double with partial pivoting).
std::vector<double> ReferencePolyRaw(const std::vector<double>& x, const std::vector<double>& y, int p) {
  return testing::RawPolyFit(x, y, p);
}

TEST(AtomicAbsorption, PowerZeroIsTheMeanAboveE2AndZeroBelowTheEdge) {
  const std::vector<double> E = Ramp(8900, 5, 40);
  std::vector<double> mu(40);
  for (int i = 0; i < 40; ++i) mu[i] = i < 10 ? 0.01 * i : 1 + 0.1 * std::sin(i);
  const AtomicAbsorption a = FitAtomicAbsorption(E, mu, 8951, 8971, 0);
  ASSERT_TRUE(a.error.empty()) << a.error;
  EXPECT_EQ(a.i_e0, 10);  // 8950 is the last energy below 8951
  EXPECT_EQ(a.i_2, 14);   // 8970 the last below 8971
  double mean = 0;
  for (int i = 14; i < 40; ++i) mean += mu[i];
  mean /= 26;
  for (int i = 0; i < 40; ++i) EXPECT_NEAR(a.mu0[i], i < 10 ? 0.0 : mean, 1e-14) << i;
  // p = 0: the XANES is mu_bkg0 divided by that mean, no slope removed.
  std::vector<double> mu0 = a.mu0;
  const std::vector<double> x = NormaliseXanes(mu, mu0, a.i_e0);
  for (int i = 0; i < 40; ++i) EXPECT_NEAR(x[i], mu[i] / mean, 1e-14) << i;
}

TEST(AtomicAbsorption, E0BelowTheFirstEnergyNormalisesByTheFirstPoint) {
  const std::vector<double> E = Ramp(9000, 2, 30);
  std::vector<double> mu(30);
  for (int i = 0; i < 30; ++i) mu[i] = 2 - 0.001 * i;  // a falling straight line
  const AtomicAbsorption a = FitAtomicAbsorption(E, mu, 8000, 8000, 1);
  ASSERT_TRUE(a.error.empty());
  EXPECT_EQ(a.i_e0, 0);
  EXPECT_EQ(a.i_2, 0);
  std::vector<double> mu0 = a.mu0;
  const std::vector<double> x = NormaliseXanes(mu, mu0, 0);
  // The straight line is its own fit: the slope removed, divided by mu[0].
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(x[i], 1.0, 1e-12) << i;
}

// The fit in the scaled energy is the least-squares polynomial of the raw
// energy: for p <= 3 the curve agrees with an independent raw fit (long
// double, pivoting) to rounding, on the measured Cu foil above its edge.
TEST(AtomicAbsorption, ScaledFitAgreesWithTheRawEnergyFitToRoundingUpToPowerThree) {
  std::ifstream in("/usr/share/doc/ifeffit/examples/data/cu.xmu");
  if (!in) GTEST_SKIP() << "ifeffit-doc is not installed";
  std::vector<double> E, mu;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    double e = 0, m = 0;
    std::istringstream(line) >> e >> m;
    E.push_back(e);
    mu.push_back(m);
  }
  for (int p = 0; p <= 3; ++p) {
    const AtomicAbsorption a = FitAtomicAbsorption(E, mu, 8979, 9000, p);
    ASSERT_TRUE(a.error.empty());
    const std::vector<double> x(E.begin() + a.i_2, E.end()), y(mu.begin() + a.i_2, mu.end());
    const std::vector<double> ref = ReferencePolyRaw(x, y, p);
    const std::vector<double> raw = PolyFit(x, y, p);
    double worst_ref = 0, worst_raw = 0;
    for (std::size_t i = a.i_e0; i < E.size(); ++i) {
      worst_ref = std::max(worst_ref, std::fabs(a.mu0[i] - PolyValue(ref, E[i])));
      worst_raw = std::max(worst_raw, std::fabs(a.mu0[i] - PolyValue(raw, E[i])));
    }
    // Measured: 0, 9e-16, 2e-14, 3e-12 against the reference; 0, 4e-14,
    // 3e-13, 3e-10 against PolyFit in raw energy (its own rounding at p = 3).
    EXPECT_LT(worst_ref, 1e-10) << "p = " << p;
    EXPECT_LT(worst_raw, 1e-8) << "p = " << p;
  }
}

// Higher powers: an exact polynomial of power 8 over 9000..9400 eV is
// recovered by the scaled fit; in the raw energy its normal equations are
// far beyond double precision.
TEST(AtomicAbsorption, HighPowersStayWellConditioned) {
  const std::vector<double> E = Ramp(9000, 2, 201);
  std::vector<double> mu(E.size());
  for (std::size_t i = 0; i < E.size(); ++i) {
    const double t = (E[i] - 9200) / 200;
    mu[i] = 1 + 0.3 * t - 0.2 * std::pow(t, 4) + 0.05 * std::pow(t, 8);
  }
  for (int p : {8, 12, 15}) {
    const AtomicAbsorption a = FitAtomicAbsorption(E, mu, 9000, 9000, p);
    ASSERT_TRUE(a.error.empty());
    double worst = 0;
    for (std::size_t i = 0; i < E.size(); ++i) worst = std::max(worst, std::fabs(a.mu0[i] - mu[i]));
    EXPECT_LT(worst, 1e-6) << "p = " << p;
    // The same fit in raw energy misses by 0.02, 0.013 and 0.016 (measured).
  }
}

TEST(AtomicAbsorption, TooFewPointsAboveE2AreRefused) {
  const std::vector<double> E = Ramp(9000, 1, 10), mu(10, 1.0);
  EXPECT_FALSE(FitAtomicAbsorption(E, mu, 9001, 9007.5, 3).error.empty());  // 3 points for 4 coefficients
  EXPECT_TRUE(FitAtomicAbsorption(E, mu, 9001, 9006.5, 3).error.empty());   // 4 points
  const std::vector<double> zero(10, 0.0);
  EXPECT_FALSE(FitAtomicAbsorption(E, zero, 9001, 9002, 1).error.empty()) << "no edge step";
}

// ---- Range and points ----------------------------------------------------

TEST(XanesRange, DefaultsAndResetFollowTheMeasuredEnergies) {
  const std::vector<double> E = Ramp(8800, 1, 1001);  // 8800..9800 eV
  const struct {
    double E0, min, max;
  } defaults[] = {{8979, 8879, 9129}, {8850, 8800, 9000}, {9700, 9600, 9800}};
  for (const auto& c : defaults) {
    const XanesRange r = DefaultRange(E, c.E0);
    EXPECT_EQ(r.E_min, c.min) << c.E0;
    EXPECT_EQ(r.E_max, c.max) << c.E0;
  }
  const struct {
    double min, max, want_min, want_max;
  } answers[] = {{8950, 9050, 8950, 9050}, {8950, 8900, 8800, 8900}, {8000, 12000, 8800, 9800},
                 {9900, 12000, 8800, 9800}};
  for (const auto& c : answers) {
    const XanesRange r = ClampRange(E, c.min, c.max);
    EXPECT_EQ(r.E_min, c.want_min) << c.min << " " << c.max;
    EXPECT_EQ(r.E_max, c.want_max) << c.min << " " << c.max;
  }
}

TEST(RangePoints, CountTheMeasuredPointsAndSuggestA02EvStep) {
  // 120 measured points from 8950 to 9050 eV (and some around them).
  std::vector<double> E = Ramp(8940, 10, 1);
  for (int i = 0; i < 120; ++i) E.push_back(8950 + 100.0 * i / 119);
  E.push_back(9060);
  const RangePoints r = CountRangePoints(E, {8950, 9050});
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.i_lo, 1);
  EXPECT_EQ(r.i_hi, 120);
  EXPECT_EQ(r.n_cur, 120);
  EXPECT_EQ(r.n_sug, 501);
  // 0.1 eV: 1.5 points round half to even, 2; 0.3 eV: 2.5 -> 2.
  EXPECT_EQ(CountRangePoints(E, {8950, 8950.1}).n_sug, 2);
  EXPECT_EQ(CountRangePoints(E, {8950, 8950.3}).n_sug, 2);
  EXPECT_EQ(CountRangePoints(Ramp(0, 100, 3000), {0, 250000}).n_sug, 100000);
}

TEST(RangePoints, RangesOfFewerThanThreeMeasuredPointsAreRefused) {
  const std::vector<double> E = Ramp(9000, 1, 20);
  const struct {
    double min, max;
    int n_cur;
  } cases[] = {{9003.2, 9003.8, 1}, {9003, 9004, 2}, {9003.5, 9004.5, 2}, {9003, 9005, 3}};
  for (const auto& c : cases) {
    const RangePoints r = CountRangePoints(E, {c.min, c.max});
    EXPECT_EQ(r.n_cur, c.n_cur) << c.min;
    EXPECT_EQ(r.error.empty(), c.n_cur >= 3) << c.min;
  }
}

// ---- Grid and derivatives --------------------------------------------------

// A parabola v = a E^2 (E from the range start) is reproduced exactly by
// the spline's cubics: d1 = 2 a E and d2 = +2a on both grids.
TEST(XanesGrid, ParabolaHasTheSameSecondDerivativeOnBothGrids) {
  const double a = 0.003;
  std::vector<double> E;
  for (int i = 0; i < 60; ++i) E.push_back(8950 + 2.0 * i + 0.3 * std::sin(i));  // uneven steps
  std::vector<double> v(E.size());
  for (std::size_t i = 0; i < E.size(); ++i) v[i] = a * (E[i] - 8950) * (E[i] - 8950);
  const RangePoints r = CountRangePoints(E, {8960, 9050});
  ASSERT_TRUE(r.error.empty());
  for (int n : {0, r.n_cur, 301}) {
    const XanesGrid g = BuildGrid(E, v, r, n);
    ASSERT_EQ(static_cast<int>(g.u.size()), n > r.n_cur ? n : r.n_cur);
    EXPECT_EQ(g.u.front(), E[r.i_lo]);
    EXPECT_NEAR(g.u.back(), E[r.i_hi], 1e-9);
    for (std::size_t j = 0; j < g.u.size(); ++j) {
      const double x = g.u[j] - 8950;
      EXPECT_NEAR(g.v[j], a * x * x, 1e-9) << n << " " << j;
      EXPECT_NEAR(g.d1[j], 2 * a * x, 1e-8) << n << " " << j;
      EXPECT_NEAR(g.d2[j], 2 * a, 1e-6) << n << " " << j;
    }
  }
}

// The uniform grid against the reference spline; the derivatives against
// differences taken here.
TEST(XanesGrid, FinerGridFollowsTheSplineThroughAllPoints) {
  std::vector<double> E, x;
  for (int i = 0; i < 80; ++i) {
    E.push_back(8950 + 1.7 * i);
    x.push_back(std::tanh((E.back() - 8990) / 3) + 0.05 * std::cos(E.back() / 4));
  }
  const testing::FmmSpline ref(E, x);
  const RangePoints r = CountRangePoints(E, {8960, 9050});
  const XanesGrid g = BuildGrid(E, x, r, 501);
  ASSERT_EQ(g.u.size(), 501u);
  const double h = (E[r.i_hi] - E[r.i_lo]) / 500;
  for (int j = 0; j < 501; ++j) {
    const double u = E[r.i_lo] + j * h;
    EXPECT_NEAR(g.u[j], u, 1e-9);
    EXPECT_NEAR(g.v[j], ref(u), 1e-12);
    if (j > 0 && j < 500) {
      EXPECT_NEAR(g.d2[j], (g.v[j + 1] - 2 * g.v[j] + g.v[j - 1]) / (h * h), 1e-9);
      // Away from the knots both sides of u lie on u's own cubic.
      EXPECT_NEAR(g.d1[j], (ref(u + h) - ref(u - h)) / (2 * h), 2e-3);
    }
  }
  EXPECT_EQ(g.d2[0], g.d2[1]);
  EXPECT_EQ(g.d2[500], g.d2[499]);
}

TEST(XanesGrid, PointCountsAtOrBelowTheMeasuredKeepTheMeasuredPointsAndLargeOnesAreCut) {
  const std::vector<double> E = Ramp(8950, 0.5, 400);
  std::vector<double> x(E.size());
  for (std::size_t i = 0; i < E.size(); ++i) x[i] = std::atan(E[i] - 9000);
  const RangePoints r = CountRangePoints(E, {8960, 9100});
  for (int n : {-5, 0, 2, r.n_cur}) {
    const XanesGrid g = BuildGrid(E, x, r, n);
    ASSERT_EQ(static_cast<int>(g.u.size()), r.n_cur) << n;
    for (int j = 0; j < r.n_cur; ++j) {
      EXPECT_EQ(g.u[j], E[r.i_lo + j]);
      EXPECT_EQ(g.v[j], x[r.i_lo + j]);
    }
  }
  EXPECT_EQ(BuildGrid(E, x, r, 250000).u.size(), 100000u);
}

// ---- Cursor ------------------------------------------------------------

TEST(Cursor, StartsAtTheFirstLargestSlope) {
  EXPECT_EQ(CursorStart(std::vector<double>{0, 1, 3, 2, 3, 1}), 3);
  EXPECT_EQ(CursorStart(std::vector<double>{5, 1, 3}), 1);
}

TEST(Cursor, MovesWithinItsLimits) {
  const struct {
    int cur, n, key, want;
  } cases[] = {
      {15, 1000, kKeyLeft, 15},       {15, 1000, kKeyCtrlLeft, 15}, {15, 1000, kKeyRight, 16},
      {20, 1000, kKeyLeft, 19},       {29, 1000, kKeyCtrlLeft, 29}, {30, 1000, kKeyCtrlLeft, 10},
      {980, 1000, kKeyRight, 981},    {981, 1000, kKeyRight, 981},  {970, 1000, kKeyCtrlRight, 990},
      {971, 1000, kKeyCtrlRight, 971}, {5, 1000, kKeyLeft, 5},      {5, 1000, kKeyCtrlRight, 25},
      {500, 1000, kKeyUp, 500},        {500, 1000, kKeyHome, 500},
  };
  for (const auto& c : cases) EXPECT_EQ(MoveCursor(c.cur, c.n, c.key), c.want) << c.cur << " key " << c.key;
}

}  // namespace
}  // namespace tivro
