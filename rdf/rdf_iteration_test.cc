// The per-sample step, the regularisation and the trial logic of one
// iteration, on small kernels written out here.
#include "rdf/rdf_iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "rdf/rdf_grid.h"

namespace tivro {
namespace {

TEST(StepSample, HalvesIntoTheLimitsAndEndsAtThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double saved, delta, t, want;
  } cases[] = {
      {5, 3, 1, 8},               // inside: the whole step
      {5, 3, 0.5, 6.5},           // inside: the trial's fraction
      {5, -8, 1, 1},              // -3 halved once: 5 - 4
      {9000, 3000, 1, 9750},      // 12000 and 10500 are out; f = 1/4 is in
      {10000, 5, 1, 10000},       // at the cap, pointing out: halving would never end
      {0, -5, 1, 0},              // at 0, pointing down
      {7, nan, 1, 7},             // a step that is not a number moves nothing
      {7, std::numeric_limits<double>::infinity(), 1, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepSample(c.saved, c.delta, c.t), c.want) << c.saved << " " << c.delta;
  }
  // A huge step from the inside still ends within the limits.
  const double v = StepSample(5000, 1e300, 1);
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 10000);
}

TEST(Regularise, SmoothsFoldsTapersAndHoldsTheCap) {
  const int n = 9;
  const std::vector<double> r = RGrid(1.0, 1.08, n);
  std::vector<double> w(n), g(n, 0.0), out(n), smooth(n);
  for (int i = 0; i < n; ++i) w[i] = Taper(r[i], r[0], r[n - 1]);
  // A negative dip: the smoothed values there are negative and fold.
  g = {1, 1, 1, -30, 1, 1, 1, 1, 1};
  Smooth7(g, smooth);
  ASSERT_LT(smooth[3], 0);
  EXPECT_EQ(Regularise(g, w, out), 0);
  for (int i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(out[i], std::fabs(smooth[i]) * w[i]) << i;
  // Five samples at the cap overshoot it after smoothing (the interior
  // weights -2 3 6 7 6 3 -2 over 21 on 0 0 1 1 1 1 1 -> 25/21): held.
  g = {0, 0, 0, 0, 10000, 10000, 10000, 10000, 10000};
  std::vector<double> ones(n, 1.0);
  Smooth7(g, smooth);
  double over = 0;
  for (double v : smooth) over = std::max(over, v);
  ASSERT_GT(over, 10000);
  EXPECT_GT(Regularise(g, ones, out), 0);
  for (double v : out) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 10000);
  }
}

// A kernel from explicit rows (weights of the composite rule).
RdfKernel Kernel(const std::vector<std::vector<double>>& rows) {
  RdfKernel k;
  k.nr = static_cast<int>(rows.size());
  k.npts = static_cast<int>(rows[0].size());
  k.stride = k.npts;
  for (const auto& row : rows) {
    double s = 0;
    for (double v : row) {
      k.K.push_back(v);
      s += v * v;
    }
    k.norm2.push_back(s);
  }
  k.c = IntegrationWeights(k.nr);
  return k;
}

struct Lines : RdfObserver {
  std::vector<IterationLine> lines;
  void Iteration(const IterationLine& l) override { lines.push_back(l); }
};

std::vector<std::vector<double>> SmoothRows(int nr, int npts) {
  std::vector<std::vector<double>> rows(nr, std::vector<double>(npts));
  for (int i = 0; i < nr; ++i) {
    for (int a = 0; a < npts; ++a) rows[i][a] = std::sin(0.3 * (a + 1) * (1 + 0.1 * i)) / (1 + 0.05 * i);
  }
  return rows;
}

TEST(RunRdfFit, NoTrialLowersAnExactFitSoTheSamplesReturn) {
  const RdfKernel k = Kernel(SmoothRows(9, 40));
  RdfState s;
  s.g = {1, 2, 3, 4, 5, 4, 3, 2, 1};
  // The data are the model of g itself: the error is 0 and cannot fall.
  std::vector<double> y(40);
  KernelModel(k, s.g, y);
  Evaluate(k, y, s);
  ASSERT_EQ(s.error, 0);
  const std::vector<double> g0 = s.g, chi0 = s.chi;
  const std::vector<double> w(9, 1.0);
  Lines lines;
  s.counter = 4;  // the printed counter runs on over runs
  const RunSummary sum = RunRdfFit(k, y, w, 2, s, &lines);
  EXPECT_EQ(sum.restored, 2);
  EXPECT_EQ(s.g, g0);
  EXPECT_EQ(s.chi, chi0);
  ASSERT_EQ(lines.lines.size(), 2u);
  for (const auto& l : lines.lines) EXPECT_EQ(l.e_after, l.e_old);
  EXPECT_EQ(lines.lines[0].counter, 5);
  EXPECT_EQ(lines.lines[1].counter, 6);
  // A run of 0 (or fewer) iterations performs one.
  EXPECT_EQ(RunRdfFit(k, y, w, 0, s, &lines).restored, 1);
  EXPECT_EQ(s.counter, 7);
}

TEST(RunRdfFit, LowersTheErrorEveryAcceptedIteration) {
  const RdfKernel k = Kernel(SmoothRows(15, 60));
  std::vector<double> truth(15), y(60), w(15);
  for (int i = 0; i < 15; ++i) truth[i] = 10 * std::exp(-(i - 7) * (i - 7) / 8.0);
  KernelModel(k, truth, y);
  for (int i = 0; i < 15; ++i) w[i] = Taper(i, 0, 14);
  RdfState s;
  s.g.assign(15, 1.0);
  Evaluate(k, y, s);
  Lines lines;
  RunRdfFit(k, y, w, 30, s, &lines);
  ASSERT_EQ(lines.lines.size(), 30u);
  for (const auto& l : lines.lines) EXPECT_LE(l.e_after, l.e_old);
  EXPECT_LT(lines.lines.back().e_after, 0.5 * lines.lines.front().e_old);
  // The model and the residual left belong to the samples left.
  std::vector<double> chi(60);
  KernelModel(k, s.g, chi);
  EXPECT_EQ(chi, s.chi);
  for (int a = 0; a < 60; ++a) EXPECT_EQ(s.residual[a], y[a] - chi[a]);
}

// Two rows of +-1e308 at one k point: while their samples are 0 the model
// is finite; once the smoothing fills them the model is inf - inf, an
// error that is not a number.  Such a trial fails like one that raises the
// error, and the samples return.
TEST(RunRdfFit, AnErrorThatIsNotANumberIsAFailedTrial) {
  auto rows = SmoothRows(9, 20);
  rows[2][0] = 1e308;
  rows[4][0] = -1e308;
  const RdfKernel k = Kernel(rows);
  RdfState s;
  s.g = {5, 5, 0, 5, 0, 5, 5, 5, 5};
  std::vector<double> y(20, 0.1);
  Evaluate(k, y, s);
  ASSERT_TRUE(std::isfinite(s.error));
  const std::vector<double> g0 = s.g;
  Lines lines;
  RunRdfFit(k, y, std::vector<double>(9, 1.0), 1, s, &lines);
  ASSERT_EQ(lines.lines.size(), 1u);
  EXPECT_EQ(s.g, g0);
  EXPECT_EQ(lines.lines[0].e_after, lines.lines[0].e_old);
  EXPECT_TRUE(std::isfinite(s.error));
}

}  // namespace
}  // namespace tivro
