/*
 * Checks RunSweeps against precomputed values for N = 4, checks that repeated sweeps add into one
 * sum and that zero sweeps return 0, and checks that N = 0 or a too-short array ends the program
 * with kExitDomain.
 */
#include "benchmark/bench_kernel.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

// An absolute tolerance; the stored values are at most about 1 in size, so this allows a few units
// of rounding.
constexpr double kUlps = 1e-15;
// A sentinel in the slot past point N, used to show that nothing is written beyond the sweep.
constexpr double kUntouched = 2.385;

// One sweep with N = 4: phi_i = i pi/2 + 0.1, so cos^2 + sin^2 = 1 and
// D_i = -1 + exp(-1/phi_i).  Values of cos, sin and exp to 16 digits.
const struct {
  double a, b, c, d;
} kPoints[] = {
    {0.9950041652780258, 0.09983341664682815, 4.5399929762484854e-05, -0.9999546000702375},
    {-0.09983341664682818, 0.9950041652780257, 0.5496261292321838, -0.45037387076781643},
    {-0.9950041652780258, -0.09983341664682811, 0.7345550524641479, -0.2654449475358521},
    {0.09983341664682761, -0.9950041652780258, 0.8123719302877255, -0.18762806971227453},
    {0.9950041652780258, 0.09983341664682756, 0.8549933427382268, -0.1450066572617732},
};
// The sum of -d over the five points: 0.99995 + 0.45037 + 0.26544 + 0.18763 + 0.14501 ≈ 2.0484.
constexpr double kSumOfOneSweep = 2.048408145347954;

TEST(BenchKernel, OneSweepOfFourIntervalsStoresEveryPoint) {
  // Six elements, so index 5 exists one past the points 0..4.
  std::vector<double> a(6, kUntouched), b(6, kUntouched), c(6, kUntouched), d(6, kUntouched);
  const double sum = RunSweeps(4, 1, a, b, c, d);
  for (int i = 0; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a[i], kPoints[i].a, kUlps);
    EXPECT_NEAR(b[i], kPoints[i].b, kUlps);
    EXPECT_NEAR(c[i], kPoints[i].c, kUlps);
    EXPECT_NEAR(d[i], kPoints[i].d, kUlps);
  }
  EXPECT_NEAR(sum, kSumOfOneSweep, 4 * kUlps);
  // Point N + 1 is not part of the sweep.
  for (const auto* v : {&a, &b, &c, &d}) EXPECT_EQ((*v)[5], kUntouched);
}

TEST(BenchKernel, SweepsAccumulateIntoOneSum) {
  std::vector<double> a(5), b(5), c(5), d(5);
  // Three sweeps give three times one sweep's sum, with a wider tolerance for the extra additions.
  EXPECT_NEAR(RunSweeps(4, 3, a, b, c, d), 3 * kSumOfOneSweep, 16 * kUlps);
  EXPECT_EQ(RunSweeps(4, 0, a, b, c, d), 0.0);
}

TEST(BenchKernel, RefusesSweepsThatDoNotFitTheArrays) {
  std::vector<double> a(5), b(5), c(5), short_d(4);
  // n = 0 breaks the n >= 1 rule; n = 4 needs five points, but short_d holds only four.
  for (int n : {0, 4}) {
    const auto exit = testing::CatchExit([&] { RunSweeps(n, 1, a, b, c, short_d); });
    ASSERT_TRUE(exit.has_value()) << n;
    EXPECT_EQ(exit->code, kExitDomain);
  }
}

}  // namespace
}  // namespace tivro
