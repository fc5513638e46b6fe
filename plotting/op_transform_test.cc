// Axis transforms and scale changes against their closed forms.
#include "plotting/op_transform.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

namespace tivro::graph {
namespace {

constexpr double kPi = std::numbers::pi;

// Beyond [-1, 1] the result clips to ±pi/2: 1.7 gives pi/2, and -3 gives -pi/2.
TEST(ArcSin, IsTheOddExtensionOfTheArcsine) {
  struct Case {
    double x, expected;
  } cases[] = {{0, 0},          {0.5, kPi / 6},   {-0.5, -kPi / 6}, {1, kPi / 2},
               {1.7, kPi / 2},  {-1, -kPi / 2},   {-3, -kPi / 2},   {std::sqrt(0.5), kPi / 4}};
  for (const Case& c : cases) EXPECT_NEAR(ArcSin(c.x), c.expected, 1e-15) << c.x;
}

// Types 7 to 10 as examples: log10 1000 = 3, 10^-1 = 0.1, (-2)^3 = -8 and 4^-2 = 0.0625; types 15
// and 0 leave the point as it is.
TEST(TransformAxis, EachTypeOnOnePoint) {
  struct Case {
    int t, p;
    double x, y, x_new, y_new;
  } cases[] = {
      {1, 0, 2, std::exp(1.5), 2, 1.5},   {2, 0, 2, 0.5, 2, std::exp(0.5)},  {3, 0, std::exp(2), 1, 2, 1},
      {4, 0, 1, 1, std::exp(1), 1},       {5, 0, 2, 100, 2, 2},              {6, 0, 2, 2, 2, 100},
      {7, 0, 1000, 1, 3, 1},              {8, 0, -1, 1, 0.1, 1},             {9, 3, -2, 1, -8, 1},
      {10, -2, 1, 4, 1, 0.0625},          {11, 0, -0.5, 1, -kPi / 6, 1},     {12, 0, 1, 2, 1, kPi / 2},
      {13, 0, -4, 1, 4, 1},               {14, 0, 1, -3, 1, 3},              {15, 0, 1, 2, 1, 2},
      {0, 0, 1, 2, 1, 2},
  };
  for (const Case& c : cases) {
    const auto r = TransformAxis(Curve{{c.x}, {c.y}}, c.t, c.p);
    ASSERT_TRUE(r.ok()) << c.t << ": " << r.why;
    // fabs keeps the relative tolerance positive for negative expectations such as -8 and -pi/6,
    // and 1e-15 keeps it nonzero.
    EXPECT_NEAR(r.value.x[0], c.x_new, 1e-12 * std::fabs(c.x_new) + 1e-15) << c.t;
    EXPECT_NEAR(r.value.y[0], c.y_new, 1e-12 * std::fabs(c.y_new) + 1e-15) << c.t;
  }
}

TEST(TransformAxis, RefusesLogarithmsOfNonPositiveValuesAndInfinities) {
  // Only the second point is bad, so the check runs past a valid first point.
  for (int t : {1, 5}) EXPECT_FALSE(TransformAxis(Curve{{1, 2}, {1, 0}}, t, 0).ok());
  for (int t : {3, 7}) EXPECT_FALSE(TransformAxis(Curve{{1, -2}, {1, 1}}, t, 0).ok());
  // exp(800) exceeds the largest double and becomes infinity, so the reason mentions finiteness.
  EXPECT_NE(TransformAxis(Curve{{1}, {800}}, 2, 0).why.find("finite"), std::string::npos);
  EXPECT_TRUE(TransformAxis(Curve{{0}, {1}}, 9, -1).ok());  // 0 to any power is 0 here
}

TEST(ChangeScale, ClosedForms) {
  const double lambda = 1.5406;  // Cu K-alpha, A
  // With o = 1, (9003.81 - 9000)/3.81 = 1 gives k = 1; with o = 2, k = 2 gives 9000 + 4 x 3.81;
  // with o = 5, lambda/(2 sin 30 deg) = lambda; o = 7 is out of range and leaves x as it is.
  struct Case {
    int o;
    double value, x, expected;
  } cases[] = {
      {1, 9000, 9003.81, 1.0},
      {2, 9000, 2.0, 9000 + 4 * 3.81},
      {3, lambda, 60, 4 * kPi * 0.5 / lambda},
      {4, lambda, 4 * kPi * 0.5 / lambda, 60},
      {5, lambda, 60, lambda},
      {6, lambda, lambda, 60},
      {6, lambda, lambda / 4, 180},  // sin above 1: the angle of 1
      {7, lambda, 3, 3},
  };
  for (const Case& c : cases) {
    const auto r = ChangeScale(Curve{{c.x}, {0}}, c.o, c.value);
    ASSERT_TRUE(r.ok()) << c.o << r.why;
    // The tolerance is relative to the expected value, which is positive in every case.
    EXPECT_NEAR(r.value.x[0], c.expected, 1e-12 * c.expected) << c.o;
  }
  EXPECT_NE(ChangeScale(Curve{{8999}, {0}}, 1, 9000).why.find("below E0"), std::string::npos);
  // 2theta = 0 makes sin exactly 0, and d = 0 would be a divisor; both are refused.
  EXPECT_FALSE(ChangeScale(Curve{{0}, {0}}, 5, lambda).ok());
  EXPECT_FALSE(ChangeScale(Curve{{0}, {0}}, 6, lambda).ok());
}

// The Cu foil's mu(E) (energy first in its file) to k and back.
TEST(ChangeScale, RoundTripsAMeasuredSpectrum) {
  std::istringstream in(::tivro::testing::ReadWholeFile(::tivro::testing::SourcePath("plotting/testdata/cu.xmu")));
  Curve mu;
  for (std::string line; std::getline(in, line);) {
    // Skips blank lines and lines starting with #; every other line gives energy, then mu.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    double e = 0, m = 0;
    if (l >> e >> m) {
      mu.x.push_back(e);
      mu.y.push_back(m);
    }
  }
  ASSERT_GT(mu.size(), 500);
  // Taking the first energy as E0 maps it to k = 0 and requires every later energy to be at least
  // as large; otherwise the conversion is refused.
  const double e0 = mu.x.front();
  const auto k = ChangeScale(mu, 1, e0);
  ASSERT_TRUE(k.ok()) << k.why;
  EXPECT_GT(k.value.x.back(), 15);  // the file reaches k above 15 1/A
  const auto back = ChangeScale(k.value, 2, e0);
  ASSERT_TRUE(back.ok());
  double worst = 0;
  for (int i = 0; i < mu.size(); ++i) {
    const auto j = static_cast<std::size_t>(i);
    // This is the relative error of the energies after square root and square; y is compared
    // exactly because only x changes.
    worst = std::max(worst, std::fabs(back.value.x[j] - mu.x[j]) / mu.x[j]);
    EXPECT_EQ(back.value.y[j], mu.y[j]);
  }
  EXPECT_LT(worst, 1e-12);
}

}  // namespace
}  // namespace tivro::graph
