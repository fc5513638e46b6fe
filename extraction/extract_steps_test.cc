/*
 * Checks each extraction step on small spectra whose answers can be traced by hand, including the
 * end cases of the edge search, the cut and regrid around E0, and the range checks that must
 * refuse.
 */
#include "extraction/extract_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>


namespace tivro {
namespace {

// A small step-like spectrum: flat, a rise over a few points, flat.
struct Small {
  std::vector<double> E = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
  // The minimum 0.98 is at 102, and the maximum 3.0 at 107, with every later value below it.
  std::vector<double> mu = {1.0, 0.99, 0.98, 1.0, 1.5, 2.6, 2.9, 3.0, 2.95, 2.97, 2.96, 2.98, 2.97};
};

TEST(EdgeSearch, FindsTheSteepestRiseBetweenMinimumAndMaximum) {
  Small s;
  const EdgeIndices e = FindEdge(s.E, s.mu);
  EXPECT_EQ(e.i_max, 7);
  EXPECT_EQ(e.i_min, 2);
  // Slopes 0.02, 0.5, 1.1, 0.3 from point 2: the steepest starts at 4
  // (0-based); the slope right of it (0.3) is below the one left (0.5).
  EXPECT_EQ(e.i_edge, 4);
  // The energy just before i_min = 2.
  EXPECT_EQ(DefaultE1(s.E, e), 101);
}

TEST(EdgeSearch, MaximumFirstAndEdgeAtTheEndsStayInsideTheData) {
  struct Case {
    std::vector<double> mu;
    int i_max, i_min, i_edge;
  } cases[] = {
      {{5, 4, 3, 2, 1}, 0, 0, 0},   // maximum first: i_min = 1, E_1 default 0
      {{1, 2, 3, 4, 9}, 4, 0, 3},   // rise at the very end: no right neighbour test
      {{1, 1, 1, 1, 1}, 0, 0, 0},   // flat
      {{3, 1, 9, 9, 9}, 2, 1, 2},   // flat right of the rise beats the fall left of it
  };
  // In {1, 2, 3, 4, 9} the slope 5 starting at 3 wins; point 3 + 2 lies outside the five points,
  // so the edge does not move.
  const std::vector<double> E = {1, 2, 3, 4, 5};
  for (const auto& c : cases) {
    const EdgeIndices e = FindEdge(E, c.mu);
    EXPECT_EQ(e.i_max, c.i_max);
    EXPECT_EQ(e.i_min, c.i_min);
    EXPECT_EQ(e.i_edge, c.i_edge);
  }
  // With the maximum first, i_min is 0 and E_1 defaults to 0.
  EXPECT_EQ(DefaultE1(E, FindEdge(E, cases[0].mu)), 0);
}

TEST(EdgeSearch, NegativeAbsorptionIsLiftedToAMinimumOfTwo) {
  std::vector<double> mu = {-0.5, 0.5, 1.5};
  // The shift is 2 - (-0.5) = 2.5.
  EXPECT_EQ(LiftNegativeAbsorption(mu), 2.5);
  EXPECT_EQ(mu, (std::vector<double>{2, 3, 4}));
  std::vector<double> positive = {0.1, 0.2};
  EXPECT_EQ(LiftNegativeAbsorption(positive), 0);
}

TEST(Defaults, E2FallsBackToTenAboveE0) {
  const std::vector<double> E = {1, 2, 3, 4, 5, 6, 7, 8};
  // The braces give i_min 1, i_max 3, i_edge 2.
  EXPECT_EQ(DefaultE2(E, {1, 3, 2}, 2), 6);    // point 2*3 - 1 = 5 (0-based)
  EXPECT_EQ(DefaultE2(E, {1, 3, 2}, 6.5), 16.5);  // below E0
  // 2 * 5 - 0 = 10 lies past the eight points, so the default is E0 + 10 = 12.
  EXPECT_EQ(DefaultE2(E, {0, 5, 2}, 2), 12);   // beyond the data
}

TEST(Searches, StopAtTheEndOfTheData) {
  const std::vector<double> E = {1, 2, 3};
  EXPECT_EQ(FirstAbove(E, 3), 3);
  EXPECT_EQ(FirstAbove(E, 99), 3);
  EXPECT_EQ(FirstAtOrAbove(E, 3), 2);
  EXPECT_EQ(FirstAtOrAbove(E, 3.5), 3);
}

TEST(Background, NeedsTwoPointsAndSubtractsTheFit) {
  std::vector<double> E, mu;
  for (int i = 0; i < 20; ++i) {
    E.push_back(8000 + 10 * i);
    // A Victoreen curve plus a step of 1 after point 12, so a fit over points before the step is
    // exact.
    mu.push_back(0.3 + 2e11 / std::pow(E.back(), 3) + (i > 12 ? 1.0 : 0.0));
  }
  // 8005 covers only 8000, one point.
  const Background one = FitBackground(E, mu, 8005);  // only the first point
  EXPECT_NE(one.error.find("leaves 1 point(s)"), std::string::npos) << one.error;
  EXPECT_NE(one.error.find("E_1 at least 8010.00 eV"), std::string::npos) << one.error;
  // 8100 takes the 11 points from 8000 to 8100, all before the step, so mu_bkg is the step alone.
  const Background b = FitBackground(E, mu, 8100);
  ASSERT_TRUE(b.error.empty()) << b.error;
  EXPECT_EQ(b.i1, 11);
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(b.mu_bkg[i], i > 12 ? 1.0 : 0.0, 1e-9) << i;
  // E_1 beyond the last energy fits every point without reading past it.
  EXPECT_EQ(FitBackground(E, mu, 1e6).i1, 20);
}

std::vector<double> Line(const std::vector<double>& E) {
  std::vector<double> y;
  for (double e : E) y.push_back(0.5 * e - 3);
  return y;
}

TEST(FineGrid, InsertsPointsOfAboutOneEvBetweenE0AndTheNextEnergy) {
  struct Case {
    double gap;
    int inserted;
    double step;
  } cases[] = {{7.3, 5, 7.3 / 6}, {2.0, 3, 0.5}, {9.6, 7, 9.6 / 8}};
  for (const auto& c : cases) {
    std::vector<double> E = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // E0 lies between 50 and 60, so i0 = 5 and the inserted points sit at indices 4 + j; a gap of
    // 9.6 gives m = 9, 7 points at steps of 1.2.
    const double E0 = 60 - c.gap;
    const EnergyGrid g = CutAndRegrid(E, Line(E), E0, 1000);
    ASSERT_TRUE(g.error.empty()) << g.error;
    ASSERT_EQ(g.E.size(), E.size() + c.inserted) << c.gap;
    for (int j = 1; j <= c.inserted; ++j) {
      EXPECT_NEAR(g.E[4 + j], E0 + j * c.step, 1e-12);
      EXPECT_NEAR(g.mu_bkg[4 + j], 0.5 * g.E[4 + j] - 3, 1e-9) << "the spline keeps a straight line";
    }
    EXPECT_EQ(g.E3, 100) << "E_3 beyond the data keeps every point";
  }
}

TEST(FineGrid, CutsAtE3AndKeepsEnergiesIncreasingEverywhere) {
  const std::vector<double> E = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  // E_3 between points: cut at the first energy at or above it.
  EXPECT_EQ(CutAndRegrid(E, Line(E), 55, 75).E3, 80);
  // E0 on a measured energy, near either end, below the first point.
  for (double E0 : {50.0, 10.0, 12.0, 95.0, 100.0, 3.0}) {
    const EnergyGrid g = CutAndRegrid(E, Line(E), E0, 1000);
    ASSERT_TRUE(g.error.empty()) << E0;
    for (std::size_t i = 1; i < g.E.size(); ++i) EXPECT_LT(g.E[i - 1], g.E[i]) << "E0 " << E0 << " point " << i;
  }
  // 100.5 lies above every energy, so i0 = n.
  EXPECT_FALSE(CutAndRegrid(E, Line(E), 100.5, 1000).error.empty()) << "E0 beyond the data";
  // E_3 = 60 keeps 10 to 60, all below E0 = 75.
  EXPECT_FALSE(CutAndRegrid(E, Line(E), 75, 60).error.empty()) << "E0 above the cut";
}

TEST(FineGrid, RefusesAGridPastTheCapacity) {
  std::vector<double> E(kExtractCapacity - 10);
  std::iota(E.begin(), E.end(), 0.0);
  // Energies 0, 1, 2, ... with the last pushed far away; E0 just after the second last puts the
  // whole gap into the fine grid, nearly 900,000 points.
  E.back() = 1e6;  // a gap of about 900,000 eV before the last point
  const EnergyGrid g = CutAndRegrid(E, E, E[E.size() - 2] + 0.5, 2e6);
  EXPECT_NE(g.error.find("passes the 100000"), std::string::npos) << g.error;
}

TEST(FirstAtomic, RefusesASinglePointRangeAndFitsAPolynomial) {
  std::vector<double> E, y;
  for (int i = 0; i < 30; ++i) {
    E.push_back(9000 + 10 * i);
    // The same scaling FitFirstAtomic uses, with first 9000 and last 9290, so a quadratic fit
    // reproduces y.
    const double w = (E.back() - 9000) / 9290;
    y.push_back(1 + 2 * w - 3 * w * w);
  }
  // Only 9290 lies above 9280: one point.
  EXPECT_FALSE(FitFirstAtomic(E, y, 9280, 3).error.empty()) << "i_2 = N";
  // 9270, 9280 and 9290 are three points, fewer than the four a cubic needs.
  EXPECT_FALSE(FitFirstAtomic(E, y, 9260, 3).error.empty()) << "2 points for a cubic";
  const FirstAtomic f = FitFirstAtomic(E, y, 9095, 2);
  ASSERT_TRUE(f.error.empty());
  EXPECT_EQ(f.u.size(), 20u);
  EXPECT_EQ(f.u.front(), 9100);
  EXPECT_EQ(f.u.back(), 9290);
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(f.mu0_1[i], y[i], 1e-9);
}

TEST(KSpace, KeepsMeasuredPointsAndRefusesShortRanges) {
  std::vector<double> E, r, m;
  const double E0 = 9000;
  for (int i = 0; i < 40; ++i) {
    E.push_back(E0 + 3.81 * 0.25 * i * i);  // k = 0.5 i
    r.push_back(0.1);
    m.push_back(2.0);
  }
  // K_min 1 and K_max 5 fall exactly on points 2 and 10.
  const KGrid g = ToKSpace(E, r, m, E0, 1.0, 5.0, 2);
  ASSERT_TRUE(g.error.empty()) << g.error;
  ASSERT_EQ(g.k.size(), 9u);
  EXPECT_NEAR(g.k.front(), 1.0, 1e-12);
  EXPECT_NEAR(g.k.back(), 5.0, 1e-12);
  // Range point 2 is data point 4, where k = 2: 0.1 * 2^2.
  EXPECT_NEAR(g.chi_w[2], 0.1 * 2 * 2, 1e-12);
  EXPECT_EQ(ToKSpace(E, r, m, E0, 0, 99, 2).k.size(), 40u) << "K_max beyond the data keeps the last point";
  struct Bad {
    double kmin, kmax;
  } bad[] = {{5, 5}, {5, 4}, {1.0, 2.0}, {19.4, 30}, {25, 30}};
  // {1, 2} holds points 2 to 4, three; {19.4, 30} starts at point 39, the last, so it holds one;
  // {25, 30} starts past the data and holds none.
  for (const auto& b : bad) EXPECT_FALSE(ToKSpace(E, r, m, E0, b.kmin, b.kmax, 2).error.empty()) << b.kmin;
}

TEST(KSpace, DivisionByKToTheNIsZeroAtTheEdge) {
  EXPECT_EQ(DivideByPower(3, 0, 2), 0);
  // n = 0 means no weighting, so v comes back even at k = 0.
  EXPECT_EQ(DivideByPower(3, 0, 0), 3);
  EXPECT_EQ(DivideByPower(8, 2, 3), 1);
}

TEST(ZeroLine, PowerZeroRemovesTheMeanOfTheResampledSignal) {
  std::vector<double> k, y;
  for (int i = 0; i < 50; ++i) {
    // k is already uniform, from 2 to 11.8 in steps of 0.2.
    k.push_back(2 + 0.2 * i);
    y.push_back(0.7);
  }
  for (double v : PolynomialZeroLine(k, y, 0)) EXPECT_NEAR(v, 0.7, 1e-14);
  std::vector<double> lin;
  for (double kk : k) lin.push_back(1.5 - 0.25 * kk);
  const auto z = PolynomialZeroLine(k, lin, 1);
  for (std::size_t i = 0; i < k.size(); ++i) EXPECT_NEAR(z[i], lin[i], 1e-12);
}

TEST(Etalon, VictoreenWavelengthIsInAngstromForEnergiesInEv) {
  const std::vector<double> k = {0, 5, 10, 15};
  const double C = 3.0e-3, D = 2.2e-4, E0 = 8979;  // D lambda^4 about a tenth of C lambda^3
  const auto et = VictoreenEtalon(k, C, D, E0);
  for (std::size_t i = 0; i < k.size(); ++i) {
    const double E = E0 + 3.81 * k[i] * k[i];
    const double l = 12398.52 / E, l0 = 12398.52 / E0;
    EXPECT_NEAR(et[i], (C * l * l * l - D * l * l * l * l) / (C * l0 * l0 * l0 - D * l0 * l0 * l0 * l0), 1e-14);
  }
  // The keV constant made lambda 1000 times too small and the ratio (E0/E)^3.
  EXPECT_GT(std::fabs(et[3] / std::pow(E0 / (E0 + 3.81 * 225), 3) - 1), 0.005);
}

TEST(FourierCheck, ZeroLineOfZeroGivesTwoEqualTransformsPeakedAtTheFrequency) {
  std::vector<double> k, y, zero;
  for (int i = 0; i < 300; ++i) {
    // sin(5 k) from k = 2 to 13.96, with a zero-line of 0.
    k.push_back(2 + 0.04 * i);
    y.push_back(std::sin(2 * 2.5 * k.back()));
    zero.push_back(0);
  }
  const FTCheck ft = FourierCheck(k, y, zero);
  ASSERT_EQ(ft.R.size(), 201u);
  // A zero-line of 0 makes d equal chi_w, so both sums match exactly.
  EXPECT_EQ(ft.signal, ft.corrected);
  const auto peak = std::max_element(ft.signal.begin(), ft.signal.end()) - ft.signal.begin();
  // The peak of sin(2 * 2.5 k) lies at R = 2.5; the tolerance exceeds the 0.02 grid step.
  EXPECT_NEAR(ft.R[peak], 2.5, 0.03);
}

TEST(SumOfSquares, IsTheScaleOfTheSmoothingParameter) {
  const std::vector<double> y = {3, -4, 12};
  // 9 + 16 + 144 = 169.
  EXPECT_EQ(SumOfSquares(y), 169);
}

}  // namespace
}  // namespace tivro
