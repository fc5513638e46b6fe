// Point-by-point corrections and the point operations, each against its
// formula evaluated here.
#include "plotting/op_corrections.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/testing/reference_spline.h"
#include "plotting/op_points.h"
#include "plotting/op_testing.h"

namespace tivro::graph {
namespace {

using testing::Sampled;

// Each case pairs a transform's output with lambdas giving the expected x and y of every original
// point. The grid -1, -0.5, ..., 2 includes x = 0, so the core-hole case checks that the point at
// zero is kept, and the negative x values test the signs of 2kR and x^3.
TEST(Corrections, EachFormulaOnEveryPoint) {
  const Curve c = Sampled(-1, 0.5, 7, [](double x) { return 1 + x * x; });  // x = -1 .. 2
  struct Case {
    const char* what;
    Curve result;
    double (*x)(double);
    double (*y)(double, double);
  } cases[] = {
      {"2kR", Subtract2kR(c, 1.25), [](double x) { return x; }, [](double x, double y) { return y - 2.5 * x; }},
      {"A*y+B", LinearY(c, -2, 0.5), [](double x) { return x; }, [](double, double y) { return -2 * y + 0.5; }},
      {"x^3", MultiplyByPower(c, 3).value, [](double x) { return x; },
       [](double x, double y) { return x * x * x * y; }},
      {"A*x+B", LinearX(c, 3, -1), [](double x) { return 3 * x - 1; }, [](double, double y) { return y; }},
      {"Debye-Waller", DebyeWaller(c, 0.004), [](double x) { return x; },
       [](double x, double y) { return y * std::exp(-0.008 * x * x); }},
      {"core hole", CoreHole(c, 0.3, 2), [](double x) { return x; },
       [](double x, double y) { return x == 0 ? y : y * std::exp(-1.2 / x); }},
  };
  for (const Case& k : cases) {
    ASSERT_EQ(k.result.size(), c.size()) << k.what;
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_DOUBLE_EQ(k.result.x[i], k.x(c.x[i])) << k.what << " " << i;
      // A near comparison allows for rounding differences between the transform's arithmetic and
      // the formula written here.
      EXPECT_NEAR(k.result.y[i], k.y(c.x[i], c.y[i]), 1e-14) << k.what << " " << i;
    }
  }
}

TEST(Corrections, FractionalPowersOfNegativeXAreRefused) {
  // The grid starts at x = -1, so the power 0.5 is refused at the first point, while the whole
  // power -2 is accepted.
  const Curve c = Sampled(-1, 0.5, 5, [](double) { return 1.0; });
  EXPECT_NE(MultiplyByPower(c, 0.5).why.find("not a real number"), std::string::npos);
  EXPECT_TRUE(MultiplyByPower(c, -2).ok());
  // x = 1, 2, 3 with y = 2, so the third point becomes 2 * 3^0.5.
  const auto positive = MultiplyByPower(Sampled(1, 1, 3, [](double) { return 2.0; }), 0.5);
  ASSERT_TRUE(positive.ok());
  EXPECT_NEAR(positive.value.y[2], 2 * std::sqrt(3.0), 1e-15);
}

// The knots are unevenly spaced, and the grid runs from -0.5 to 4.45, past both ends of 0 to 4.2,
// so the continued end cubics are compared with the reference spline as well.
TEST(Interpolation, MatchesTheBookSplineOnAnUnevenGrid) {
  const Curve c{{0, 0.3, 1.1, 1.5, 2.6, 3.0, 4.2}, {1, 0.2, -0.7, 0.4, 1.9, 0.1, -1}};
  const Curve grid = Sampled(-0.5, 0.05, 100, [](double) { return 0.0; });
  const auto r = InterpolateOnto(c, grid);
  ASSERT_TRUE(r.ok());
  const ::tivro::testing::FmmSpline book(c.x, c.y);
  for (std::size_t i = 0; i < grid.x.size(); ++i) EXPECT_NEAR(r.value.y[i], book(grid.x[i]), 1e-12);
  EXPECT_EQ(r.value.x, grid.x);
  // A repeated abscissa and a single point must both be refused rather than interpolated.
  EXPECT_FALSE(InterpolateOnto(Curve{{1, 1, 2}, {0, 0, 0}}, grid).ok());  // repeated x
  EXPECT_FALSE(InterpolateOnto(Curve{{1}, {0}}, grid).ok());
}

TEST(Sorting, OrdersTheUnionAndRefusesTooManyPoints) {
  const auto r = SortedUnion({Curve{{3, -1}, {30, -10}}, Curve{{0, 2}, {0, 20}}});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.x, (std::vector<double>{-1, 0, 2, 3}));
  EXPECT_EQ(r.value.y, (std::vector<double>{-10, 0, 20, 30}));
  // Two copies of half the capacity plus one point make capacity + 2 points, one union too many
  // for a slot.
  const Curve big = Sampled(0, 1, kSlotCapacity / 2 + 1, [](double) { return 0.0; });
  EXPECT_NE(SortedUnion({big, big}).why.find("at most 100000"), std::string::npos);
}

TEST(NoiseReduction, ReplacesOnlyPointsFartherThanTheLimit) {
  const Curve b = Sampled(0, 1, 6, [](double x) { return x; });
  // b is y = x on 0 to 5. At x = 1.5 the value 3.0 lies 1.5 away and becomes 1.5, while 0.6 and
  // 2.4 lie only 0.1 away and stay.
  const Curve e{{0.5, 1.5, 2.5}, {0.6, 3.0, 2.4}};
  const auto r = ReduceNoise(e, b, 0.2);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.y, (std::vector<double>{0.6, 1.5, 2.4}));
}

TEST(AmplitudeSinPhase, PairsByIndexOverTheCommonLength) {
  // The phase is 5k and the amplitude 1/k; 6 and 4 points pair over 4. Moving the third abscissa
  // to 9 must be reported as point 3.
  const Curve a = Sampled(2, 0.5, 6, [](double k) { return 1 / k; });
  const Curve p = Sampled(2, 0.5, 4, [](double k) { return 2 * k * 2.5; });
  const auto r = AmplitudeSinPhase(a, p);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value.size(), 4);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r.value.y[i], std::sin(5 * a.x[i]) / a.x[i]);
  Curve other = p;
  other.x[2] = 9;
  EXPECT_NE(AmplitudeSinPhase(a, other).why.find("at point 3"), std::string::npos);
}

}  // namespace
}  // namespace tivro::graph
