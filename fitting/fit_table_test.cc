/*
 * Checks the spline table. FinishTable must accept a well-formed table with an empty message
 * before EvalTable and the interval lookups read it, and must refuse bad tables with a message.
 * Values must match the reference cubic on the interval holding u, and the difference must be S(u
 * + h) - S(u - h) on that same cubic, left undivided.
 */
#include "fitting/fit_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/reference_spline.h"

namespace tivro {
namespace {

// Fails the test if FinishTable gives any message, but still returns the table.
FitTable Made(std::vector<double> x, std::vector<double> y) {
  FitTable t;
  t.x = std::move(x);
  t.y = std::move(y);
  EXPECT_EQ(FinishTable(t), "");
  return t;
}

TEST(FitTable, TwoPointsInterpolateAndExtrapolateAlongOneLine) {
  const FitTable t = Made({1.0, 3.0}, {2.0, 6.0});  // y = 2x
  for (double u : {0.0, 1.0, 2.2, 3.0, 5.5}) {
    const TableValue v = EvalTable(t, u);
    EXPECT_NEAR(v.value, 2 * u, 1e-12) << u;
    // h = 2: D = S(u + 2) - S(u - 2) = 8 on the line, undivided.
    EXPECT_NEAR(v.diff, 8.0, 1e-12) << u;
  }
}

TEST(FitTable, ValueAgreesWithTheBookSplineAndDifferenceStaysOnOneInterval) {
  std::vector<double> x, y;
  for (int i = 0; i < 30; ++i) {
    x.push_back(0.3 * i + 0.01 * i * i);
    y.push_back(std::sin(x.back()) * std::exp(-0.1 * x.back()));
  }
  const FitTable t = Made(x, y);
  const testing::FmmSpline ref(x, y);
  // h is the mean knot spacing: the knots run from 0 to 17.11, so h = 17.11 / 29 = 0.59.
  const double h = (x.back() - x.front()) / 29;
  for (double u = -0.4; u < x.back() + 0.5; u += 0.137) {
    // The interval by its definition: the last knot at or below u.
    int i = 1;
    for (int q = 1; q <= 30; ++q) {
      if (ref.x[q] <= u) i = q;
    }
    auto poly = [&](double v) {
      const double dx = v - ref.x[i];
      return ref.y[i] + dx * (ref.b[i] + dx * (ref.c[i] + dx * ref.d[i]));
    };
    const TableValue v = EvalTable(t, u);
    EXPECT_NEAR(v.value, poly(u), 1e-12) << u;
    EXPECT_NEAR(v.diff, poly(u + h) - poly(u - h), 1e-12) << u;
    // ref is indexed from 1 and the table from 0, hence i - 1; any u below the first knot keeps i
    // = 1, so extrapolation there uses the first cubic.
    EXPECT_EQ(TableInterval(t, u), i - 1) << u;
    // Every start hint, negative or past the end included, must give the same interval as the
    // plain lookup.
    for (int from : {0, 5, 29, -3, 99}) EXPECT_EQ(TableIntervalFrom(t, u, from), i - 1) << u;
  }
}

TEST(FitTable, RefusesTablesItCannotSpline) {
  FitTable one;
  one.x = {1};
  one.y = {1};
  EXPECT_NE(FinishTable(one), "");
  FitTable back;
  // Knots must rise strictly: the repeated 2 makes the third point the one the message names.
  back.x = {1, 2, 2};
  back.y = {1, 2, 3};
  EXPECT_NE(FinishTable(back).find("point 3"), std::string::npos);
  FitTable big;
  big.x.resize(kFitTableCapacity + 1);
  big.y.resize(kFitTableCapacity + 1);
  for (int i = 0; i <= kFitTableCapacity; ++i) big.x[i] = i;
  EXPECT_NE(FinishTable(big), "");
}

}  // namespace
}  // namespace tivro
