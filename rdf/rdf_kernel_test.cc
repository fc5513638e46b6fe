// The kernel and its sweeps against sums and integrals written out here.
#include "rdf/rdf_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fitting/fit_test_fixture.h"
#include "rdf/rdf_grid.h"

namespace tivro {
namespace {

// Builds a 400-point table at x = 0.05, 0.10 .. 20.0 of scale times f, and checks that FinishTable
// accepts it by returning an empty message; every k' of these tests (about 3.06 to 16.01) lies
// inside that range.
FitTable Table(double (*f)(double), double scale = 1) {
  FitTable t;
  for (int i = 1; i <= 400; ++i) {
    t.x.push_back(0.05 * i);
    t.y.push_back(scale * f(i * 0.05));
  }
  EXPECT_EQ(FinishTable(t), "");
  return t;
}

// The count is rounded, so that rounding in the quotient cannot drop the end point: 3 to 16 by
// 0.05 gives 260 + 1 = 261 points.
std::vector<double> KGrid(double k0, double k1, double dk) {
  std::vector<double> k;
  for (int a = 0; a <= std::lround((k1 - k0) / dk); ++a) k.push_back(k0 + a * dk);
  return k;
}

// The input returned holds a span and pointers into this object, so the Tables must outlive every
// kernel input it makes; Input fills one pair only, with n = 2 and rdist2 0.
struct Tables {
  FitTable amp = Table(testing::FakeAmplitude), amp2 = Table(testing::FakeAmplitude, 2);
  FitTable pha = Table(testing::FakePhase);
  std::vector<double> k = KGrid(3, 16, 0.05);
  KernelInput Input(const std::vector<double>& r, double de0 = 0) const {
    KernelInput in;
    in.k = k;
    in.n = 2;
    in.de0 = de0;
    in.r = r;
    in.amplitude[0] = &amp;
    in.phase[0] = &pha;
    return in;
  }
};

// The model of a smooth G against the integral of G(R) times the EXAFS of
// one atom at R, by the trapezoid rule on a grid 100 times finer with the
// analytic amplitude and phase.
TEST(RdfKernel, ModelIsTheIntegralOfTheDistributionOddAndEvenCounts) {
  Tables s;
  const double de0 = 1.5;
  // The same R range is run with an odd and an even count of points.
  for (int nr : {201, 200}) {
    const std::vector<double> r = RGrid(2.0, 3.0, nr);
    const RdfKernel K = BuildKernel(s.Input(r, de0));
    // A Gaussian of height 30 at R = 2.5 with sigma 0.1, so at both ends of 2..3 it is five sigma
    // out, about 30 exp(-12.5), near 1e-4.
    auto G = [](double R) { return 30 * std::exp(-(R - 2.5) * (R - 2.5) / (2 * 0.01)); };
    std::vector<double> g(nr), chi(s.k.size());
    for (int i = 0; i < nr; ++i) g[i] = G(r[i]);
    KernelModel(K, g, chi);
    double worst = 0, top = 0;
    // Every tenth k point is set against a trapezoid sum over 20000 intervals; kp * kp is k'^n
    // with n = 2, and the two ends get half weight.
    for (std::size_t a = 0; a < s.k.size(); a += 10) {
      const double kp = std::sqrt(s.k[a] * s.k[a] + 2 * de0 / 7.62);
      const int m = 20000;
      double sum = 0;
      for (int j = 0; j <= m; ++j) {
        const double R = 2.0 + j * (1.0 / m);
        const double f = G(R) * kp * kp * testing::FakeAmplitude(kp) *
                         std::sin(2 * kp * R + testing::FakePhase(kp)) / (kp * R * R);
        sum += (j == 0 || j == m ? 0.5 : 1.0) * f / m;
      }
      worst = std::max(worst, std::fabs(chi[a] - sum));
      top = std::max(top, std::fabs(sum));
    }
    // The bound is relative to the largest reference value, so it scales with the signal.
    EXPECT_LT(worst, 2e-5 * top) << nr;
    EXPECT_GT(top, 1.0) << nr;  // the signal is not trivially small
  }
}

TEST(RdfKernel, Rdist2ChoosesThePairOfEachDistance) {
  Tables s;
  const std::vector<double> r = RGrid(2.0, 3.0, 11);
  const RdfKernel one = BuildKernel(s.Input(r));
  const struct {
    int pairs;
    double rdist2;
    double first_pair2;  // the first R served by pair 2
  } cases[] = {{1, 2.55, 99}, {2, 2.55, 2.6}, {2, 1.0, 2.0}, {2, 3.0, 99}};
  for (const auto& c : cases) {
    KernelInput in = s.Input(r);
    in.pairs = c.pairs;
    in.rdist2 = c.rdist2;
    in.amplitude[1] = &s.amp2;  // twice the amplitude, the same phase
    in.phase[1] = &s.pha;
    const RdfKernel K = BuildKernel(in);
    for (int i = 0; i < 11; ++i) {
      // Entries scale with the amplitude, so pair 2's table of twice the amplitude doubles them;
      // the 1e-9 absorbs rounding in the grid values.
      const double want = r[i] >= c.first_pair2 - 1e-9 ? 2.0 : 1.0;
      for (int a = 0; a < K.npts; a += 37) {
        EXPECT_NEAR(K.Row(i)[a], want * one.Row(i)[a], 1e-12 * (1 + std::fabs(one.Row(i)[a])))
            << c.pairs << " " << c.rdist2 << " R=" << r[i];
      }
    }
  }
}

TEST(RdfKernel, SweepsGiveTheSameBitsOnOneAndTwoThreads) {
  Tables s;
  const std::vector<double> r = RGrid(1.0, 4.0, 301);
  const RdfKernel k1 = BuildKernel(s.Input(r), {}, 1);
  const RdfKernel k2 = BuildKernel(s.Input(r), {}, 2);
  ASSERT_EQ(k1.threads, 1);
  ASSERT_EQ(k2.threads, 2);
  std::vector<double> g(301), res(k1.npts), c1(k1.npts), c2(k1.npts), d1(301), d2(301);
  for (int i = 0; i < 301; ++i) g[i] = 1 + std::sin(0.1 * i);
  for (int a = 0; a < k1.npts; ++a) res[a] = std::cos(0.3 * a);
  KernelModel(k1, g, c1);
  KernelModel(k2, g, c2);
  KernelSteps(k1, res, d1);
  KernelSteps(k2, res, d2);
  // Exact equality holds because every chi_a and every dot product is summed by one thread in one
  // fixed order.
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(d1, d2);
  // The steps and the denominators against plain sums.
  for (int i = 0; i < 301; i += 50) {
    double num = 0, den = 0;
    for (int a = 0; a < k1.npts; ++a) {
      num += k1.Row(i)[a] * res[a];
      den += k1.Row(i)[a] * k1.Row(i)[a];
    }
    // These plain sums add in another order than the eight partial sums, hence a relative
    // tolerance here and not exact equality.
    EXPECT_NEAR(k1.norm2[i], den, 1e-12 * den);
    EXPECT_NEAR(d1[i], num / den, 1e-10 * (1 + std::fabs(num / den)));
  }
}

TEST(RdfKernel, ProgressCountsEveryRow) {
  Tables s;
  const std::vector<double> r = RGrid(2.0, 3.0, 9);
  std::vector<int> rows;
  // The callback must see each row once, in order from 0.
  BuildKernel(s.Input(r), [&](int i) { rows.push_back(i); });
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace tivro
