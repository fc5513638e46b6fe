// Model functions, integrals and moments against closed forms.
#include "plotting/op_functions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "plotting/op_integral.h"
#include "plotting/op_testing.h"

namespace tivro::graph {
namespace {

using testing::Sampled;

TEST(ModelFunctions, PeakValuesAndTheEdge) {
  const Curve at0{{0, 1}, {0, 0}};
  EXPECT_NEAR(ModelFunction(at0, 2, 0, 1, 1).value.y[0], 0.398942, 1e-6);
  EXPECT_NEAR(ModelFunction(at0, 1, 0, 0.5, 2).value.y[0], 2 / (std::numbers::pi * 0.5), 1e-15);
  EXPECT_NEAR(ModelFunction(at0, 1, 0, 0.5, 2).value.y[1], 2 / (std::numbers::pi * 0.5 * 5), 1e-15);
  EXPECT_NEAR(ModelFunction(at0, 3, 1, 2, 4).value.y[1], 2.0, 1e-15);  // half the jump at x0
  EXPECT_NEAR(ModelFunction(at0, 3, 1, 2, 4).value.y[0], 4 * (0.5 - 0.25), 1e-15);  // atan(-1)
}

TEST(ModelFunctions, RdfOfOneDistance) {
  const auto r = RdfOfDistances(Curve{{2.0}, {4}}, 0.01, 1.5, 2.5);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 101);
  const auto top = std::max_element(r.value.y.begin(), r.value.y.end());
  EXPECT_NEAR(*top, 4 / (0.1 * std::sqrt(2 * std::numbers::pi)), 1e-12);  // 15.958
  EXPECT_NEAR(r.value.x[static_cast<std::size_t>(top - r.value.y.begin())], 2.0, 1e-12);
  EXPECT_FALSE(RdfOfDistances(Curve{{2.0}, {4}}, 0, 1.5, 2.5).ok());
  EXPECT_FALSE(RdfOfDistances(Curve{{2.0}, {4}}, 0.01, 2.5, 1.5).ok());
  EXPECT_FALSE(RdfOfDistances(Curve{{2.0}, {4}}, 0.01, 0, 1e4).ok());
}

TEST(Integral, ClosedForms) {
  struct Case {
    const char* what;
    Curve c;
    double a, b, integral, centre;
  } cases[] = {
      {"y = 1 over 0..2", Sampled(0, 0.5, 5, [](double) { return 1.0; }), -1, 5, 2, 1},
      {"x^2 over 0..3 (the spline is exact)", Sampled(0, 0.25, 13, [](double x) { return x * x; }), 0, 3, 9,
       81.0 / 4 / 9},
      {"Gaussian of area 3 over +-6 sigma", Sampled(-3, 0.05, 121, [](double x) { return Gaussian(x, 0, 0.5, 3); }),
       -3, 3, 3 * std::erf(6 / std::sqrt(2.0)), 0},
  };
  for (const Case& c : cases) {
    const auto r = IntegrateCurve(c.c, c.a, c.b);
    ASSERT_TRUE(r.ok()) << c.what << r.why;
    EXPECT_NEAR(r.value.integral, c.integral, 1e-6) << c.what;
    // The centre weights each piece by its midpoint: second order in the
    // step (b - a)/499, 3e-6 on x^2 over 0..3.
    EXPECT_NEAR(r.value.centre, c.centre, 1e-5) << c.what;
  }
  EXPECT_FALSE(IntegrateCurve(Sampled(0, 1, 3, [](double x) { return x - 1; }), 0, 2).ok());  // integral 0
}

TEST(Moments, OfASampledGaussian) {
  const double s = 0.08, r0 = 2.5;
  const Curve g = Sampled(2, 0.002, 501, [&](double x) { return Gaussian(x, r0, s, 6); });
  const auto m = DistributionMoments(g, 0, 9);
  ASSERT_TRUE(m.ok());
  EXPECT_NEAR(m.value.mean, r0, 1e-10);
  EXPECT_NEAR(m.value.m1, 0, 1e-12);
  EXPECT_NEAR(m.value.m2, s * s, 1e-9);
  EXPECT_NEAR(m.value.m3, 0, 1e-12);
  EXPECT_NEAR(m.value.m4, 3 * s * s * s * s, 1e-10);
  EXPECT_NEAR(m.value.Kurtosis(), 0, 1e-4);
  // Mean |x - r0|; |d| has a kink at the centre, so the sum is only
  // second order in the step there.
  EXPECT_NEAR(m.value.distortion, s * std::sqrt(2 / std::numbers::pi), 1e-5);
  EXPECT_FALSE(DistributionMoments(Curve{{1, 2}, {1, -1}}, 0, 3).ok());
}

}  // namespace
}  // namespace tivro::graph
