/*
 * Tests rounding, the spline, the scalar helpers and RealPower against literal values and closed
 * forms. Program ends are caught with CatchExit, and their exit code and message are checked.
 */
#include "shared/numerics.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

constexpr double kExact = 1e-13;  // relative, for results exact up to rounding

// Ties go to the even neighbour in both signs. ±1e300 clamp to the int limits, with INT_MIN
// written as -2147483647 - 1 so that it stays an int literal. NaN gives 0.
TEST(Rounding, HalfToEvenAndTruncation) {
  const struct {
    double x;
    int round, trunc;
  } cases[] = {{2.5, 2, 2},   {3.5, 4, 3},   {-2.5, -2, -2}, {-3.5, -4, -3}, {0.49999, 0, 0},
               {-0.7, -1, 0}, {7.8, 8, 7},   {1e300, 2147483647, 2147483647},
               {-1e300, -2147483647 - 1, -2147483647 - 1}, {NAN, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
}

// The end conditions reproduce any cubic, so a parabola comes out exact even when extrapolated, at
// -0.75 and 5.2.
TEST(Spline, ReproducesAParabolaExactly) {
  const std::vector<double> x{0, 1, 2, 3, 4}, y{0, 1, 4, 9, 16};
  const SplineCoeffs s = SplineCoefficients(x, y);
  EXPECT_NEAR(SplineValue(2.5, x, y, s), 6.25, kExact);
  for (double u : {-0.75, 0.3, 1.0, 3.3, 4.0, 5.2}) EXPECT_NEAR(SplineValue(u, x, y, s), u * u, 1e-12) << u;
}

TEST(Spline, ReproducesACubicThroughUnevenKnots) {
  // The end conditions match third derivatives of the end cubics, so any
  // cubic is reproduced, also on an uneven grid.
  const std::vector<double> x{-1.2, -0.385, 0.1, 0.95, 2.385, 3.0};
  std::vector<double> y;
  auto f = [](double u) { return 0.5 * u * u * u - 2.385 * u * u + u - 7.25; };
  for (double u : x) y.push_back(f(u));
  const SplineCoeffs s = SplineCoefficients(x, y);
  for (double u : {-1.5, -1.0, 0.0, 0.5, 1.7, 2.9, 3.4}) EXPECT_NEAR(SplineValue(u, x, y, s), f(u), 1e-11) << u;
}

// The slope is (-3 - 2) / (4 - 1.5) = -2, and points outside [1.5, 4] follow the same line.
TEST(Spline, TwoPointsGiveTheStraightLineEverywhere) {
  const std::vector<double> x{1.5, 4.0}, y{2.0, -3.0};
  const SplineCoeffs s = SplineCoefficients(x, y);
  for (double u : {-2.0, 1.5, 3.0, 4.0, 9.0}) EXPECT_NEAR(SplineValue(u, x, y, s), 2.0 - 2.0 * (u - 1.5), kExact);
}

// With three knots the end terms stay 0, and the last d is a copy of the one before it.
TEST(Spline, ThreePointsKeepZeroEndTerms) {
  const std::vector<double> x{0, 1, 3}, y{1, 3, 2};
  const SplineCoeffs s = SplineCoefficients(x, y);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(SplineValue(x[i], x, y, s), y[i], kExact);
  EXPECT_EQ(s.d[2], s.d[1]);
}

// A knot from x[2] on starts its own interval, so h = 0 there and the value is y[i] itself. For
// 1.45 the bisection returns 5; for -3.0 it falls through to 0; for 0.4 it returns 2.
TEST(Spline, KnotsAndExtrapolationBeyondTheLastKnot) {
  const std::vector<double> x{0.05, 0.2, 0.4, 0.7, 1.1, 1.3};
  const std::vector<double> y{3.51, 3.5127, 3.5187, 3.5273, 3.5361, 3.542};
  const SplineCoeffs s = SplineCoefficients(x, y);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(SplineValue(x[i], x, y, s), y[i]) << i;
  // Above x_n the coefficients of knot n continue the last cubic.
  const double u = 1.45, h = u - 1.3;
  EXPECT_EQ(SplineValue(u, x, y, s), y[5] + h * (s.b[5] + h * (s.c[5] + h * s.d[5])));
  EXPECT_EQ(SplineInterval(1.45, x), 5);
  EXPECT_EQ(SplineInterval(-3.0, x), 0);
  EXPECT_EQ(SplineInterval(0.4, x), 2);
}

TEST(Spline, RepeatedOrDecreasingKnotsAreRefused) {
  // The first set of knots repeats 1, and the second decreases from 2 to 1.
  for (const std::vector<double>& x : {std::vector<double>{0, 1, 1, 2}, std::vector<double>{0, 2, 1}}) {
    const std::vector<double> y(x.size(), 1.0);
    const auto exit = testing::CatchExit([&] { SplineCoefficients(x, y); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadData);
    EXPECT_NE(exit->message.find("increase strictly"), std::string::npos);
  }
}

// IntMod(8, 5) is -2 because 8/5 = 1.6 rounds up to 2.
TEST(ScalarHelpers, TableOfValues) {
  EXPECT_EQ(Sign(-2.385), -1);
  EXPECT_EQ(Sign(0.0), 0);
  EXPECT_EQ(Sign(1e-300), 1);
  EXPECT_EQ(IntMod(15, 5), 0);
  EXPECT_EQ(IntMod(7, 5), 2);
  EXPECT_EQ(IntMod(8, 5), -2);
  EXPECT_EQ(IntMax(3, -4), 3);
  EXPECT_EQ(IntMax(-4, 3), 3);
  EXPECT_NEAR(Log10(2.385), std::log10(2.385), 1e-15);
}

// The tolerance is relative, with a tiny absolute term, so that expected values of 0 can still
// pass.
TEST(RealPower, Values) {
  const struct {
    double a, x, expected;
  } cases[] = {{10, -2, 0.01}, {-2, 3, -8}, {-2, 2, 4}, {0, 0, 1}, {0, 2, 0},
               {2.385, 0.5, std::sqrt(2.385)}, {-1.5, -3, -1 / 3.375}};
  for (const auto& c : cases) EXPECT_NEAR(RealPower(c.a, c.x), c.expected, 1e-14 * std::fabs(c.expected) + 1e-300);
}

TEST(RealPower, NegativeBaseWithFractionalExponentEndsWithAMessage) {
  const auto exit = testing::CatchExit([] { RealPower(-2.0, 0.5); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitDomain);
  EXPECT_NE(exit->message.find("negative base"), std::string::npos);
}

}  // namespace
}  // namespace tivro
