// Smoothing and de-noising against least-squares fits and their own rules.
#include "plotting/op_smooth.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "extraction/fitting_routines.h"
#include "plotting/op_testing.h"

namespace tivro::graph {
namespace {

using testing::Sampled;

Curve Noisy(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> noise(0, 0.1);
  return Sampled(0, 0.1, n, [&](double x) { return std::sin(x) + noise(gen); });
}

// A cubic through seven points reproduces a cubic: both filters leave
// polynomials of their degree unchanged.
TEST(Smoothing, FiltersKeepPolynomialsOfTheirDegree) {
  const Curve cubic = Sampled(-1, 0.3, 12, [](double x) { return 2 - x + 0.5 * x * x - 0.7 * x * x * x; });
  const Curve line = Sampled(-1, 0.3, 9, [](double x) { return 2 - 3 * x; });
  const auto seven = SmoothValues(cubic, 1, 0);
  const auto five = SmoothValues(line, 2, 0);
  ASSERT_TRUE(seven.ok() && five.ok());
  for (std::size_t i = 0; i < cubic.y.size(); ++i) EXPECT_NEAR(seven.value[i], cubic.y[i], 1e-13) << i;
  for (std::size_t i = 0; i < line.y.size(); ++i) EXPECT_NEAR(five.value[i], line.y[i], 1e-13) << i;
}

// On noisy data each value is the least-squares polynomial of its window
// (the first and last seven or five points at the ends) at that point.
TEST(Smoothing, ValuesAreThoseOfTheWindowsLeastSquaresPolynomials) {
  const Curve c = Noisy(20, 7);
  const int n = c.size();
  struct Case {
    int method, width, power;
  } cases[] = {{1, 7, 3}, {2, 5, 1}};
  for (const Case& k : cases) {
    const auto r = SmoothValues(c, k.method, 0);
    ASSERT_TRUE(r.ok());
    for (int i = 0; i < n; ++i) {
      const int half = k.width / 2;
      const int start = std::clamp(i - half, 0, n - k.width);
      const std::vector<double> x(c.x.begin() + start, c.x.begin() + start + k.width);
      const std::vector<double> y(c.y.begin() + start, c.y.begin() + start + k.width);
      const std::vector<double> fit = PolyFit(x, y, k.power);
      EXPECT_NEAR(r.value[static_cast<std::size_t>(i)], PolyValue(fit, c.x[static_cast<std::size_t>(i)]), 1e-10)
          << "method " << k.method << " point " << i + 1;
    }
  }
}

TEST(Smoothing, SplineWithALargeParameterIsTheStraightLine) {
  const Curve c = Noisy(30, 3);
  const auto r = SmoothValues(c, 0, 1e6);
  ASSERT_TRUE(r.ok());
  const std::vector<double> line = PolyFit(c.x, c.y, 1);
  for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(r.value[i], PolyValue(line, c.x[i]), 1e-8);
  EXPECT_FALSE(SmoothValues(c, 0, 0).ok());
  EXPECT_FALSE(SmoothValues(Curve{{0, 1, 1, 2}, {0, 0, 0, 0}}, 0, 1).ok());  // x repeated
  EXPECT_FALSE(SmoothValues(c, 3, 1).ok());
  EXPECT_FALSE(SmoothValues(Sampled(0, 1, 4, [](double) { return 0.0; }), 2, 0).ok());
}

TEST(Denoise, KeepsSmoothDataAndDropsSpikes) {
  const Curve smooth = Sampled(0, 0.1, 100, [](double x) { return std::sin(x) + 0.1 * x * x; });
  const auto kept = Denoise(smooth, 3);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept.value.x, smooth.x);
  // Any spike over flat neighbours: with the point in its own statistics
  // (y - mean)^2 <= 4 var among five values, so s = 3 would keep it.
  for (double height : {0.5, 5.0, 500.0}) {
    Curve spiked = Sampled(0, 1, 9, [](double) { return 1.0; });
    spiked.y[4] += height;
    const auto r = Denoise(spiked, 3);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.size(), 8) << height;
    EXPECT_EQ(std::count(r.value.x.begin(), r.value.x.end(), 4.0), 0) << height;
  }
  // The two points at each end always pass.
  Curve ends = Sampled(0, 1, 6, [](double) { return 0.0; });
  ends.y[0] = ends.y[5] = 100;
  EXPECT_EQ(Denoise(ends, 3).value.size(), 6);
}

}  // namespace
}  // namespace tivro::graph
