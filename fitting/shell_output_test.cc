#include "fitting/shell_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tivro {
namespace {

TEST(ShellOutput, ZeroDisorderGivesANarrowGaussianAndTheCutIsAtThreeSigma) {
  // Shell 1: S = 4 at 2.0 with sigma^2 = 0 (drawn with 0.0001); shell 2:
  // S = 6 at 3.0 with sigma^2 = 0.01 (sigma 0.1, cut beyond 0.3).
  std::vector<double> P(17, 0.0);
  P[0] = 4;
  P[1] = 2.0;
  P[8] = 6;
  P[9] = 3.0;
  P[10] = 0.01;
  const std::vector<double> g = ModelDistribution(2, P);
  ASSERT_EQ(g.size(), 601u);
  EXPECT_NEAR(g[200], 4 / std::sqrt(2 * std::numbers::pi * 0.0001), 1e-9);
  EXPECT_NEAR(g[201], 4 / std::sqrt(2 * std::numbers::pi * 0.0001) * std::exp(-0.5), 1e-9);
  EXPECT_EQ(g[204], 0.0);  // 0.04 > 3 * 0.01
  EXPECT_NEAR(g[300], 6 / std::sqrt(2 * std::numbers::pi * 0.01), 1e-9);
  EXPECT_GT(g[330], 0.0);  // 3 sigma exactly still inside (to rounding of r)
  EXPECT_EQ(g[331], 0.0);
  double area = 0;
  for (double v : g) area += v * 0.01;
  EXPECT_NEAR(area, 10, 0.1);  // both Gaussians, cut at 3 sigma: 99.7 %
}

TEST(ShellOutput, CaptionsAndCurveLayout) {
  EXPECT_EQ(ChiCaption(0), "EXAFS CHI(k)");
  EXPECT_EQ(ChiCaption(1), "EXAFS CHI(k)k");
  EXPECT_EQ(ChiCaption(3), "EXAFS CHI(k)k^3");
  const std::vector<double> k = {2.95, 3.0, 3.05}, v = {9, -0.0123456, 12.5};
  EXPECT_EQ(CurveFileText(v, k, 1), "    -0.012346  3.0000\n    12.500000  3.0500\n");
}

}  // namespace
}  // namespace tivro
