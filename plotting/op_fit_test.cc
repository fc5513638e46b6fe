// Least-squares comparison and fits, the derivative and the convolution,
// against sums and closed forms evaluated here.
#include "plotting/op_fit.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/testing/reference_spline.h"
#include "plotting/op_convolution.h"
#include "plotting/op_derivative.h"
#include "plotting/op_functions.h"
#include "plotting/op_testing.h"

namespace tivro::graph {
namespace {

using testing::Sampled;

// The four sums are rebuilt from a reference spline at the three model abscissae, which lie
// between the experiment's knots 0, 0.5 ... 4.
TEST(Comparison, SumsOverTheModelsPoints) {
  const Curve experiment = Sampled(0, 0.5, 9, [](double x) { return x * x; });
  const Curve model{{0.25, 1.25, 3.5}, {0.1, 1.4, 12.0}};
  const ::tivro::testing::FmmSpline book(experiment.x, experiment.y);
  double s1 = 0, mean = 0, s3 = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double d = model.y[i] - book(model.x[i]);
    s1 += d * d;
    mean += d / 3;
    s3 += book(model.x[i]) * book(model.x[i]);
  }
  double s2 = 0;
  for (std::size_t i = 0; i < 3; ++i) s2 += std::pow(model.y[i] - book(model.x[i]) - mean, 2);
  const auto r = CompareLeastSquares(model, experiment);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value.S1, s1, 1e-12);
  EXPECT_NEAR(r.value.S2, s2, 1e-12);
  EXPECT_NEAR(r.value.A, mean, 1e-12);
  EXPECT_NEAR(r.value.S3, s3, 1e-10);
  // An experiment that is 0 everywhere gives S3 = 0, which must be refused.
  EXPECT_FALSE(CompareLeastSquares(model, Sampled(0, 1, 5, [](double) { return 0.0; })).ok());
}

TEST(PolynomialFit, PowersAndPoints) {
  const Curve line = Sampled(0, 1, 6, [](double x) { return 2 * x + 1; });
  const auto r = FitPolynomial(line, 1);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value[0], 1, 1e-12);
  EXPECT_NEAR(r.value[1], 2, 1e-12);
  // 12 is above kMaxFitPower and -1 below 0; power 6 needs 7 points and the line has 6.
  EXPECT_FALSE(FitPolynomial(line, 12).ok());
  EXPECT_FALSE(FitPolynomial(line, -1).ok());
  EXPECT_NE(FitPolynomial(line, 6).why.find("needs 7 points"), std::string::npos);
}

TEST(Victoreen, BothFormsRecoverTheirCoefficients) {
  const double e1 = 8800;
  // Sixty energies from E1 = 8800 in steps of 5, so u falls from 1 to about 0.97.
  const Curve form1 = Sampled(e1, 5, 60, [&](double E) {
    const double u = e1 / E;
    return 0.7 * u * u * u - 0.2 * u * u * u * u;
  });
  const auto v1 = FitVictoreen(form1, 1);
  ASSERT_TRUE(v1.ok()) << v1.why;
  EXPECT_NEAR(v1.value.a, 0.7, 1e-6);
  EXPECT_NEAR(v1.value.b, -0.2, 1e-6);
  // The grid starts below E1, so u > 1 there; (9000 - 8000) / 0.5 + 1 = 2001 points.
  const auto grid = VictoreenGrid(v1.value, 1, e1, 8000, 9000, 0.5);
  ASSERT_TRUE(grid.ok());
  ASSERT_EQ(grid.value.size(), 2001);
  const double u = e1 / 8000;
  EXPECT_NEAR(grid.value.y[0], v1.value.a * u * u * u + v1.value.b * u * u * u * u, 1e-15);
  const Curve form2 = Sampled(8000, 5, 60, [](double E) { return 0.3 + 5e11 / (E * E * E); });
  const auto v2 = FitVictoreen(form2, 2);
  ASSERT_TRUE(v2.ok());
  EXPECT_NEAR(v2.value.a, 0.3, 1e-9);
  EXPECT_NEAR(v2.value.b, 5e11, 1e3);
  // E = 0 at the first point is refused before form 2 is fitted.
  EXPECT_FALSE(FitVictoreen(Curve{{0, 1}, {1, 1}}, 2).ok());
  // Emax below Emin, then dE = 0, are both refused.
  EXPECT_FALSE(VictoreenGrid(v2.value, 2, 1, 9000, 8000, 1).ok());
  EXPECT_FALSE(VictoreenGrid(v2.value, 2, 1, 8000, 9000, 0).ok());
}

// The central difference on the spline's cubic: P'(x) + P'''(x) h^2/6.
TEST(Derivative, OfASampledSineIsTheCosine) {
  // 126 points at 0, 0.05 ... 6.25.
  const Curve sine = Sampled(0, 0.05, 126, [](double x) { return std::sin(x); });
  const auto r = FirstDerivative(sine);
  ASSERT_TRUE(r.ok());
  const ::tivro::testing::FmmSpline book(sine.x, sine.y);
  for (std::size_t i = 0; i < sine.x.size(); ++i) {
    const double x = sine.x[i];
    const double h = i == 0 ? sine.x[1] - sine.x[0] : sine.x[i] - sine.x[i - 1];
    // On the book's cubic of the interval SEVAL picks for x: the one
    // starting at x (1-based knot i + 1), except at the second knot,
    // which the first interval still holds.
    const std::size_t k = i == 1 ? 1 : i + 1;
    auto P = [&](double u) {
      const double d = u - book.x[k];
      return book.y[k] + d * (book.b[k] + d * (book.c[k] + d * book.d[k]));
    };
    EXPECT_NEAR(r.value.y[i], (P(x + h) - P(x - h)) / (2 * h), 1e-9) << x;
    // |sin'''| <= 1 bounds the extra term by h^2 / 6, and 2e-5 leaves room for the spline's own
    // error.
    EXPECT_NEAR(r.value.y[i], std::cos(x), h * h / 6 + 2e-5) << x;
  }
}

TEST(Convolution, GaussiansAddTheirVariances) {
  const double s1 = 0.3, s2 = 0.4;
  const Curve g = Sampled(-5, 0.01, 1001, [&](double x) { return Gaussian(x, 0, s1, 2); });
  const auto r = Convolve(g, 1, s2);
  ASSERT_TRUE(r.ok());
  // 3 sigma keeps 99.73 % of the kernel.
  for (std::size_t i = 300; i <= 700; i += 50) {
    EXPECT_NEAR(r.value.y[i], Gaussian(g.x[i], 0, std::hypot(s1, s2), 2), 0.003 * 2 / std::hypot(s1, s2)) << g.x[i];
  }
}

TEST(Convolution, LorentzianKeepsTheIntensity) {
  // A constant 1 from -40 to 40 in steps of 0.02, convolved with kernel 0 (the Lorentzian of this
  // test's name) of half width 0.1.
  const Curve flat = Sampled(-40, 0.02, 4001, [](double) { return 1.0; });
  const auto r = Convolve(flat, 0, 0.1);
  ASSERT_TRUE(r.ok());
  // In the middle the window holds all 236 half widths each side.
  EXPECT_NEAR(r.value.y[2000], 2 / std::numbers::pi * std::atan(236.0), 2e-3);
  EXPECT_GT(r.value.y[2000], 0.99);  // 0.795 with a window of 3 half widths
}

}  // namespace
}  // namespace tivro::graph
