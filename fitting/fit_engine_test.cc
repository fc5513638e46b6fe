/*
 * Tests the fit engine on synthetic signals built from the fixture's made-up amplitude and phase
 * tables. Most tests set the model's y from ModelCurve at known parameters, sometimes with added
 * noise, then build a state whose chosen parameters are free and fit or analyse it. A Recorder
 * observer collects the error reported at the start and end of each iteration, so the tests can
 * check that the error never rises and that the iteration counts agree. The other tests cover the
 * start index, Nyquist rounding, matrix inversion, singular and oversized error analyses and the
 * text of the matrix files.
 */
#include "fitting/fit_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fitting/fit_test_fixture.h"

namespace tivro {
namespace {

using testing::FakeAmplitude;
using testing::FakePhase;

// Keeps every error in call order, so started[i] and finished[i] belong to the same iteration.
struct Recorder : FitObserver {
  std::vector<double> started, finished;
  void Started(int, double e) override { started.push_back(e); }
  void Finished(double e) override { finished.push_back(e); }
};

// The 400 points x = 0.05..20 of f; FinishTable must return an empty reason, meaning the table is
// accepted.
FitTable Tabulated(double (*f)(double)) {
  FitTable t;
  for (int i = 1; i <= 400; ++i) {
    t.x.push_back(0.05 * i);
    t.y.push_back(f(0.05 * i));
  }
  EXPECT_EQ(FinishTable(t), "");
  return t;
}

// N shells sharing the made-up tables, on k = kmin..14 step 0.05, n = 2.
ShellModel Model(int nshells, double kmin = 3.0) {
  ShellModel m;
  m.nshells = nshells;
  m.n = 2;
  m.k = FitGrid(kmin, 14.0, 0.05);
  m.amplitude_slots = {Tabulated(FakeAmplitude)};
  m.phase_slots = {Tabulated(FakePhase)};
  // Every shell points at slot 0, so all shells share the same two tables.
  m.amplitude_slot.assign(nshells, 0);
  m.phase_slot.assign(nshells, 0);
  return m;
}

// A state with every parameter fixed at P.
FitState Fixed(const std::vector<double>& P, const ShellModel& m) {
  // With L = U = P, IsFree (L < U) is false for every parameter; the fitted curve starts as npts
  // zeros.
  FitState st;
  st.P = P;
  st.L = st.U = P;
  st.T.assign(P.size(), 0);
  st.fitted.assign(m.npts(), 0);
  return st;
}

// The parameter becomes free only when lo < hi.
void Free(FitState& st, int p, double lo, double hi, double tol) {
  st.L[p] = lo;
  st.U[p] = hi;
  st.T[p] = tol;
}

// One shell's S = 8, R = 2.55, sigma^2 = 0.0045 and dE0 = -2.5, with C3..C6 at 0, followed by the
// common Gamma = 0 at index 8.
const std::vector<double> kTruth = {8.0, 2.55, 0.0045, -2.5, 0, 0, 0, 0, 0};

// The data is the model at kTruth from index 0, and the fit starts off in all four free
// parameters; with noiseless data the error must fall below 1e-12.
TEST(FitEngine, RecoversKnownParametersOfASyntheticSignal) {
  ShellModel m = Model(1);
  m.y.assign(m.npts(), 0);
  ModelCurve(m, kTruth, 0, m.y);
  FitState st = Fixed({6.5, 2.50, 0.0060, 1.0, 0, 0, 0, 0, 0}, m);
  Free(st, ParamIndex(0, kAmplitude), 1, 20, 1e-7);
  Free(st, ParamIndex(0, kDistance), 2.3, 2.8, 1e-9);
  Free(st, ParamIndex(0, kDW2), 0, 0.02, 1e-10);
  Free(st, ParamIndex(0, kDE0), -10, 10, 1e-7);
  Recorder rec;
  const FitRunResult r = RunFit(m, st, 500, rec);
  EXPECT_NEAR(st.P[0], 8.0, 1e-3);
  EXPECT_NEAR(st.P[1], 2.55, 1e-5);
  EXPECT_NEAR(st.P[2], 0.0045, 1e-6);
  EXPECT_NEAR(st.P[3], -2.5, 1e-3);
  EXPECT_LT(r.error, 1e-12);
  // The error never rises from one iteration to the next.
  for (std::size_t i = 0; i < rec.finished.size(); ++i) EXPECT_LE(rec.finished[i], rec.started[i]);
  EXPECT_EQ(r.iterations, static_cast<int>(rec.started.size()));
  // The fitted curve is the model at the result.
  std::vector<double> chi;
  ModelCurve(m, st.P, st.s, chi);
  // Only entries from s on are compared, because the state keeps older values below s.
  for (int i = st.s; i < m.npts(); ++i) EXPECT_DOUBLE_EQ(st.fitted[i], chi[i]);
}

// With nothing free every step is 0, so the error cannot fall: the run stops after one iteration
// with equal errors and P unchanged. A cap of 1 also gives exactly one iteration.
TEST(FitEngine, AllFixedStopsAfterOneIterationAndOneMeansOne) {
  ShellModel m = Model(1);
  m.y.assign(m.npts(), 0.01);
  FitState st = Fixed(kTruth, m);
  Recorder rec;
  const FitRunResult r = RunFit(m, st, 100, rec);
  EXPECT_EQ(r.iterations, 1);
  EXPECT_EQ(rec.finished[0], rec.started[0]);
  EXPECT_EQ(st.P, kTruth);

  FitState one = Fixed({7.0, 2.5, 0.004, -2.5, 0, 0, 0, 0, 0}, m);
  Free(one, 0, 0, 20, 0);
  Free(one, 1, 2, 3, 0);
  Recorder rec1;
  EXPECT_EQ(RunFit(m, one, 1, rec1).iterations, 1);
  EXPECT_EQ(rec1.started.size(), 1u);
}

TEST(FitEngine, ALimitHalvesOnlyItsOwnParametersStep) {
  ShellModel m = Model(1);
  m.y.assign(m.npts(), 0);
  ModelCurve(m, kTruth, 0, m.y);
  FitState st = Fixed({7.0, 2.549, 0.0045, -2.5, 0, 0, 0, 0, 0}, m);
  Free(st, 0, 0, 20, 0);
  Free(st, 1, 2.0, 3.0, 0);
  // The distance starts at 2.549, below the true 2.55, so its step is positive; the run's first
  // iteration takes these same steps.
  const std::vector<double> step = FitSteps(m, st, st.P);
  ASSERT_GT(step[1], 0);
  // The distance's upper limit at 30 % of its step: its own factor halves
  // to 1/4 while the amplitude moves by the whole step.
  st.U[1] = st.P[1] + 0.3 * step[1];
  const std::vector<double> start = st.P;
  Recorder rec;
  RunFit(m, st, 1, rec);
  ASSERT_LT(rec.finished[0], rec.started[0]);
  // The amplitude moving by its whole step means the common factor stayed 1, because the first
  // trial already lowered the error.
  EXPECT_DOUBLE_EQ(st.P[0], start[0] + step[0]);
  EXPECT_DOUBLE_EQ(st.P[1], start[1] + 0.25 * step[1]);
}

TEST(FitEngine, StartIndexFollowsFreeDE0AndIsBounded) {
  ShellModel m = Model(2, 0.5);
  // Two shells: shell 0's dE0 of -20 is at index 3, shell 1 fills indices 8..15 and Gamma is at
  // index 16.
  FitState st = Fixed({1, 2, 0, -20, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0}, m);
  EXPECT_EQ(StartIndex(m, st, st.P), 0);  // dE0 fixed: never moves s
  Free(st, ParamIndex(0, kDE0), -900, 10, 0);
  // k^2 <= 2*20/7.62 = 5.249 up to k = 2.25 (grid from 0.5 by 0.05).
  EXPECT_EQ(StartIndex(m, st, st.P), 36);
  // k' = 0 exactly is excluded, not divided by.
  st.P[3] = -0.25 * 7.62 / 2;  // k'^2 = k^2 - 0.25: zero at k = 0.5
  EXPECT_EQ(StartIndex(m, st, st.P), 1);
  st.P[3] = -800;  // no grid point left
  // 2*800/7.62 = 210 exceeds 14^2 = 196, so even the last grid point is cut and s = npts.
  EXPECT_EQ(StartIndex(m, st, st.P), m.npts());
  std::vector<double> chi(m.npts(), 0);
  EXPECT_TRUE(std::isnan(MeanSquaredResidual(m, chi, m.npts())));
}

TEST(FitEngine, AFitThatMovesTheStartIndexKeepsItWithTheParameters) {
  // Data whose dE0 cuts the low-k points; the fit must end with s matching
  // its own dE0 and a fitted curve free of NaN, whatever the trials did.
  ShellModel m = Model(1, 0.5);
  const std::vector<double> truth = {8.0, 2.55, 0.0045, -22.0, 0, 0, 0, 0, 0};
  FitState gen = Fixed(truth, m);
  // dE0 is freed here only so that StartIndex applies its cut: 2*22/7.62 = 5.774 leaves k = 2.45
  // (index 39) as the first point, and y stays 0 below it.
  Free(gen, 3, -30, 30, 0);
  m.y.assign(m.npts(), 0);
  ModelCurve(m, truth, StartIndex(m, gen, truth), m.y);
  FitState st = Fixed({7.0, 2.52, 0.004, -10.0, 0, 0, 0, 0, 0}, m);
  Free(st, 0, 1, 20, 1e-7);
  Free(st, 1, 2.3, 2.8, 1e-9);
  Free(st, 2, 0, 0.02, 1e-10);
  Free(st, 3, -30, 30, 1e-7);
  Recorder rec;
  const FitRunResult r = RunFit(m, st, 300, rec);
  // The final s must be the one the final P gives, even after rejected trials.
  EXPECT_EQ(st.s, StartIndex(m, st, st.P));
  EXPECT_TRUE(std::isfinite(r.error));
  for (int i = st.s; i < m.npts(); ++i) ASSERT_TRUE(std::isfinite(st.fitted[i])) << i;
  for (double e : rec.finished) EXPECT_TRUE(std::isfinite(e));
}

TEST(FitEngine, NyquistCountRoundsHalfToEven) {
  // 2*13*1.1/pi = 9.10 and 2*11*1.0/pi = 7.003 both round down.
  EXPECT_EQ(NyquistCount(3, 16, 1.1), 9);  // 9.10
  EXPECT_EQ(NyquistCount(3, 14, 1.0), 7);  // 7.003
  // 2*dk*dR/pi = 2.5 exactly rounds to 2, 3.5 to 4.
  EXPECT_EQ(NyquistCount(0, std::numbers::pi, 1.25), 2);
  EXPECT_EQ(NyquistCount(0, std::numbers::pi, 1.75), 4);
}

TEST(FitEngine, InversionOfAKnownMatrix) {
  // [[4, 2], [2, 3]]^-1 = [[3, -2], [-2, 4]] / 8; a zero leading entry
  // needs the row exchange.
  std::vector<double> inv;
  ASSERT_TRUE(InvertNormalMatrix({4, 2, 2, 3}, 2, inv));
  const double want[] = {3.0 / 8, -2.0 / 8, -2.0 / 8, 4.0 / 8};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(inv[i], want[i], 1e-15);
  // The permutation block is its own inverse and 2 inverts to 0.5.
  ASSERT_TRUE(InvertNormalMatrix({0, 1, 0, 1, 0, 0, 0, 0, 2}, 3, inv));
  const double want3[] = {0, 1, 0, 1, 0, 0, 0, 0, 0.5};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(inv[i], want3[i], 1e-15);
  // Rank 1: after pivoting on the 2, the remaining row is exactly 0, so the second pivot is zero.
  EXPECT_FALSE(InvertNormalMatrix({1, 2, 2, 4}, 2, inv));
}

TEST(FitEngine, TwoIdenticalColumnsAreSingularAndLeaveErrorsUndetermined) {
  ShellModel m = Model(2);
  // Both shells are identical, so the two free amplitudes have identical derivative columns and
  // the normal matrix is singular.
  std::vector<double> P = {4, 2.5, 0.004, 0, 0, 0, 0, 0, 4, 2.5, 0.004, 0, 0, 0, 0, 0, 0};
  m.y.assign(m.npts(), 0);
  FitState st = Fixed(P, m);
  Free(st, ParamIndex(0, kAmplitude), 0, 10, 0);
  Free(st, ParamIndex(1, kAmplitude), 0, 10, 0);
  // Set by hand because V is scaled by best_error.
  st.best_error = 1e-4;
  const ErrorAnalysis ea = AnalyseErrors(m, st);
  EXPECT_EQ(ea.status, ErrorAnalysis::kSingular);
  EXPECT_FALSE(ea.determined[0]);
  EXPECT_FALSE(ea.determined[8]);
  EXPECT_TRUE(ea.determined[1]);  // fixed: its 0 is a true 0
}

// The noise 0.01 sin(37 i) makes best_error nonzero. With amplitude (0) and DW2 (2) free, the
// check is the 2x2 inverse [[c, -b], [-b, a]]/det, which gives delta0 = sqrt(E c/det), delta2 =
// sqrt(E a/det) and C01 = -b/sqrt(ac).
TEST(FitEngine, ErrorsAndMatrixFilesOfTwoFreeParameters) {
  ShellModel m = Model(1);
  m.y.assign(m.npts(), 0);
  ModelCurve(m, kTruth, 0, m.y);
  for (int i = 0; i < m.npts(); ++i) m.y[i] += 0.01 * std::sin(37.0 * i);  // noise
  FitState st = Fixed(kTruth, m);
  Free(st, 0, 0, 20, 0);
  Free(st, 2, 0, 0.02, 0);
  st.best_error = MeanSquaredResidual(m, [&] {
    std::vector<double> c;
    ModelCurve(m, st.P, 0, c);
    return c;
  }(), 0);
  const ErrorAnalysis ea = AnalyseErrors(m, st);
  ASSERT_EQ(ea.status, ErrorAnalysis::kDone);
  ASSERT_EQ(ea.M, 2);
  // Independent: the normal matrix from numerical derivatives, inverted by hand.
  auto column = [&](int p, double h) {
    std::vector<double> hi = st.P, lo = st.P, a, b, d(m.npts());
    hi[p] += h;
    lo[p] -= h;
    ModelCurve(m, hi, 0, a);
    ModelCurve(m, lo, 0, b);
    for (int i = 0; i < m.npts(); ++i) d[i] = (a[i] - b[i]) / (2 * h);
    return d;
  };
  // The step sizes follow each parameter's scale (an amplitude near 8, a DW2 near 0.0045).
  const auto d0 = column(0, 1e-4), d2 = column(2, 1e-7);
  double a = 0, b = 0, c = 0;
  for (int i = 0; i < m.npts(); ++i) a += d0[i] * d0[i], b += d0[i] * d2[i], c += d2[i] * d2[i];
  const double det = a * c - b * b;
  EXPECT_NEAR(ea.delta[0], std::sqrt(st.best_error * c / det), 1e-6 * ea.delta[0]);
  EXPECT_NEAR(ea.delta[2], std::sqrt(st.best_error * a / det), 1e-6 * ea.delta[2]);
  EXPECT_NEAR(ea.C[1], -b / std::sqrt(a * c), 1e-6);
  EXPECT_EQ(ea.delta[1], 0);

  // Every entry, diagonal included, written as an absolute value.
  const std::string asc = CorrelAscText(ea.C, 2);
  char expect[400];
  std::snprintf(expect, sizeof expect,
                " \"X\"  \"Y\"  \"Correlation Matrix\" \n  1  1%13.6f\n  1  2%13.6f\n  2  1%13.6f\n"
                "  2  2%13.6f\n",
                1.0, std::fabs(ea.C[1]), std::fabs(ea.C[2]), 1.0);
  EXPECT_EQ(asc, expect);
  std::snprintf(expect, sizeof expect, "%13.6f %13.6f \n%13.6f %13.6f \n", ea.V[0], ea.V[1], ea.V[2],
                ea.V[3]);
  EXPECT_EQ(MatrixFileText(ea.V, 2), expect);
}

// 11 shells give 8*11 + 1 = 89 parameters; freeing 81 exceeds the limit of 80, so none of them is
// determined.
TEST(FitEngine, MoreThanEightyFreeParametersAreNotAnalysed) {
  ShellModel m = Model(11);
  m.y.assign(m.npts(), 0);
  std::vector<double> P(89, 0);
  FitState st = Fixed(P, m);
  for (int p = 0; p < 81; ++p) Free(st, p, -1, 1, 0);
  const ErrorAnalysis ea = AnalyseErrors(m, st);
  EXPECT_EQ(ea.status, ErrorAnalysis::kTooMany);
  EXPECT_FALSE(ea.determined[80]);
}

}  // namespace
}  // namespace tivro
