/*
 * Checks the quadrature weights against results computed another way. Each spline weight must
 * equal the spline integral of a unit vector at its point, and a cubic must integrate exactly. The
 * trapezoid weights must match hand-computed half steps. A last test covers one point, no points,
 * and a repeated abscissa, which must end the program with kExitBadData.
 */
#include "fourier/quadrature_weights.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "fourier/testing_spline_integral.h"
#include "platform/testing/program_exit.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

// A non-uniform grid from 2.385 with steps between 0.05 and 0.5.
std::vector<double> RaggedGrid(int n) {
  std::vector<double> x = {2.385};
  // Each step is 0.05 + 0.45*|sin(1.7 i)|, between 0.05 and 0.5, so the abscissae rise strictly
  // with unequal spacing.
  for (int i = 1; i < n; ++i) x.push_back(x.back() + 0.05 + 0.45 * std::fabs(std::sin(1.7 * i)));
  return x;
}

TEST(SplineIntegralWeights, EqualTheIntegralOfEachUnitSpline) {
  // n = 2 takes the trapezoid path, n = 3 skips the end rows that need four points, and n = 4 is
  // the smallest grid that uses them.
  for (const int n : {2, 3, 4, 5, 9, 31}) {
    SCOPED_TRACE(n);
    const std::vector<double> x = RaggedGrid(n);
    const std::vector<double> w = SplineIntegralWeights(x);
    ASSERT_EQ(w.size(), x.size());
    for (int j = 0; j < n; ++j) {
      std::vector<double> unit(n, 0.0);
      unit[j] = 1.0;
      // The spline integral is linear in f, so weight j must equal the integral of the spline
      // through the j-th unit vector.
      EXPECT_NEAR(w[j], testing::IntegrateSplineCoefficients(x, unit), 1e-14) << "weight " << j;
    }
  }
}

TEST(SplineIntegralWeights, IntegrateCubicsExactlyOnARaggedGrid) {
  // The end conditions reproduce a cubic, so its integral is exact.
  auto f = [](double x) { return 2.385 - 1.3 * x + 0.7 * x * x - 0.11 * x * x * x; };
  auto integral = [](double x) {
    return 2.385 * x - 0.65 * x * x + 0.7 / 3 * x * x * x - 0.11 / 4 * x * x * x * x;
  };
  const std::vector<double> x = RaggedGrid(17);
  const std::vector<double> w = SplineIntegralWeights(x);
  double sum = 0.0;
  for (std::size_t j = 0; j < x.size(); ++j) sum += w[j] * f(x[j]);
  EXPECT_NEAR(sum, integral(x.back()) - integral(x.front()), 1e-12);
}

TEST(TrapezoidWeights, HalfStepsAtTheEnds) {
  const std::vector<double> x = {1.0, 1.25, 2.0, 2.385};
  const std::vector<double> w = TrapezoidWeights(x);
  // Steps are 0.25, 0.75 and 0.385: w0 = 0.25/2, w1 = (0.25 + 0.75)/2 = 0.5, w2 averages its two
  // steps, and w3 = 0.385/2.
  const std::vector<double> expected = {0.125, 0.5, (0.75 + 0.385) / 2, 0.385 / 2};
  for (std::size_t j = 0; j < x.size(); ++j) EXPECT_NEAR(w[j], expected[j], 4e-16) << j;
}

TEST(QuadratureWeights, EmptyIntervalsAndUnsortedAbscissae) {
  const std::vector<double> one = {2.385};
  EXPECT_EQ(TrapezoidWeights(one), (std::vector<double>{0.0}));
  EXPECT_EQ(SplineIntegralWeights(one), (std::vector<double>{0.0}));
  EXPECT_TRUE(SplineIntegralWeights({}).empty());
  const std::vector<double> repeated = {1.0, 2.385, 2.385, 3.0};
  for (auto weights : {&TrapezoidWeights, &SplineIntegralWeights}) {
    const auto exit = testing::CatchExit([&] { weights(repeated); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadData);
    // The repeated 2.385 sits at 0-based index 2, which the message numbers from 1 as x[3].
    EXPECT_NE(exit->message.find("x[3]"), std::string::npos) << exit->message;
  }
}

}  // namespace
}  // namespace tivro
