// The R grid, the starting distribution, the integration weights and the
// regularisation, against values worked out by hand or independently.
#include "rdf/rdf_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/exit_codes.h"

namespace tivro {
namespace {

TEST(RecommendedPoints, OnePointPerHundredthOfAnAngstromWithinLimits) {
  const struct {
    double rmin, rmax;
    int want;
  } cases[] = {
      {1.0, 3.0, 201},    // (3 - 1)/0.01 + 1
      {1.0, 1.5, 51},
      {1.0, 30.0, 1000},  // 2901 limited
      {2.0, 2.02, 7},     // 3 points cannot be smoothed: 7
  };
  for (const auto& c : cases) EXPECT_EQ(RecommendedPoints(c.rmin, c.rmax), c.want) << c.rmax;
}

TEST(GaussianStart, TwentyAtTheCentreAndATenthOfAnAngstromWide) {
  const std::vector<double> r = RGrid(1.0, 3.0, 201);
  ASSERT_DOUBLE_EQ(r[200], 3.0);
  const std::vector<double> g = GaussianStart(r);
  EXPECT_DOUBLE_EQ(g[100], 20.0);                       // R = 2.0
  EXPECT_NEAR(g[110], 20 * std::exp(-0.5), 1e-12);      // one sigma off
  EXPECT_DOUBLE_EQ(g[0], 0.2);                          // outside Rc +- 0.3
  EXPECT_DOUBLE_EQ(g[200], 0.2);
  EXPECT_NEAR(g[129], 20 * std::exp(-0.29 * 0.29 / 0.02), 1e-12);
}

TEST(IntegrationWeights, SimpsonForOddCountsThreeEighthsThenSimpsonForEven) {
  const std::vector<double> w7 = IntegrationWeights(7);
  const double s7[7] = {1.0 / 3, 4.0 / 3, 2.0 / 3, 4.0 / 3, 2.0 / 3, 4.0 / 3, 1.0 / 3};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(w7[i], s7[i]) << i;
  // nR = 8: 3/8 rule over points 1-4, Simpson over 4-8, point 4 shared.
  const std::vector<double> w8 = IntegrationWeights(8);
  const double s8[8] = {3.0 / 8, 9.0 / 8, 9.0 / 8, 3.0 / 8 + 1.0 / 3, 4.0 / 3, 2.0 / 3, 4.0 / 3, 1.0 / 3};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(w8[i], s8[i]) << i;
  // Both integrate a cubic exactly: x^3 on 0..n-1.
  for (int n : {7, 8, 9, 10, 201, 1000}) {
    const std::vector<double> w = IntegrationWeights(n);
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += w[i] * std::pow(i, 3);
    EXPECT_NEAR(sum, std::pow(n - 1, 4) / 4, 1e-9 * std::pow(n, 4)) << n;
  }
}

TEST(Smooth7, KeepsCubicsAndUsesTheEndFormulasAtBothEnds) {
  // A cubic passes the Savitzky-Golay filter unchanged, ends included.
  for (int n : {7, 8, 12}) {
    std::vector<double> g(n), out(n);
    for (int i = 0; i < n; ++i) g[i] = 1 + 0.5 * i - 0.3 * i * i + 0.02 * i * i * i;
    Smooth7(g, out);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(out[i], g[i], 1e-12) << n << " " << i;
  }
  // A spike at the first point shows the end coefficients: 39/42, 8/42,
  // -4/42 at points 1..3 and the interior -2/21 at point 4 for nR = 7;
  // mirrored at the far end.
  std::vector<double> g(7, 0.0), out(7);
  g[0] = 42;
  Smooth7(g, out);
  EXPECT_DOUBLE_EQ(out[0], 39);
  EXPECT_DOUBLE_EQ(out[1], 8);
  EXPECT_DOUBLE_EQ(out[2], -4);
  EXPECT_DOUBLE_EQ(out[3], -2 * 42.0 / 21);  // the interior formula, only at point 4
  EXPECT_DOUBLE_EQ(out[4], 1);               // point n-2: third-point formula mirrored
  EXPECT_DOUBLE_EQ(out[5], 4);
  EXPECT_DOUBLE_EQ(out[6], -2);
}

TEST(Taper, PointOhFiveAtTheEndsOneInsideRaisedCosineBetween) {
  const double r1 = 1, rn = 3, d = 0.1;
  EXPECT_NEAR(Taper(r1, r1, rn), 0.05, 1e-15);
  EXPECT_NEAR(Taper(rn, r1, rn), 0.05, 1e-15);
  EXPECT_DOUBLE_EQ(Taper(2.0, r1, rn), 1.0);
  EXPECT_NEAR(Taper(r1 + d / 2, r1, rn), 0.525, 1e-12);
  EXPECT_NEAR(Taper(rn - d / 2, r1, rn), 0.525, 1e-12);
  EXPECT_NEAR(Taper(r1 + d, r1, rn), 1.0, 1e-12);
}

struct StartCase {
  const char* name;
  std::string text;
  int code;  // 0: read
};

std::string EvenFile(int n, double r0, double dr, double g = 1.0) {
  std::string t;
  char buf[64];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%.6f %.4f\n", g, r0 + i * dr);
    t += buf;
  }
  return t;
}

TEST(ParseStartFile, RefusesWhatCannotBeIntegrated) {
  const StartCase cases[] = {
      {"seven points", EvenFile(7, 1.0, 0.01), 0},
      {"six points", EvenFile(6, 1.0, 0.01), kExitBadData},
      {"a word", EvenFile(7, 1.0, 0.01) + "abc 2.0\n", kExitBadNumber},
      {"a single number", EvenFile(7, 1.0, 0.01) + "1.0\n", kExitBadNumber},
      {"uneven steps", EvenFile(7, 1.0, 0.01) + "1.0 1.2\n", kExitBadData},
      {"decreasing", "1 3\n1 2.9\n1 2.8\n1 2.7\n1 2.6\n1 2.5\n1 2.4\n", kExitBadData},
      // TIVROSHELL's distribution starts at r = 0: that point is dropped.
      {"from r = 0", EvenFile(8, 0.0, 0.01), 0},
      {"from r = 0, six left", EvenFile(7, 0.0, 0.01), kExitBadData},
  };
  for (const auto& c : cases) {
    StartFile s;
    const FitError e = ParseStartFile(c.text, "start.rdf", s);
    EXPECT_EQ(e.code, c.code) << c.name << ": " << e.message;
    if (c.code != 0) {
      EXPECT_NE(e.message.find("start.rdf"), std::string::npos) << c.name;
    }
  }
}

TEST(ParseStartFile, RaisesNonPositiveClampsLargeDropsRZeroKeepsAThousand) {
  std::string t = "# a comment\n\n0 0.0\n-3 1.00\n0 1.01\n2e4 1.02\n5 1.03\n5 1.04\n5 1.05\n5 1.06\n";
  StartFile s;
  ASSERT_TRUE(ParseStartFile(t, "s", s).ok());
  EXPECT_EQ(s.dropped, 1);
  EXPECT_EQ(s.raised, 2);
  EXPECT_EQ(s.clamped, 1);
  ASSERT_EQ(s.g.size(), 7u);
  EXPECT_EQ(s.g[0], 1e-11);
  EXPECT_EQ(s.g[1], 1e-11);
  EXPECT_EQ(s.g[2], 10000);
  EXPECT_EQ(s.r[0], 1.0);
  StartFile big;
  ASSERT_TRUE(ParseStartFile(EvenFile(1200, 0.5, 0.005), "big", big).ok());
  EXPECT_TRUE(big.truncated);
  EXPECT_EQ(big.g.size(), 1000u);
}

}  // namespace
}  // namespace tivro
