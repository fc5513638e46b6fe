/*
 * Tests the loading of fit tables and the shell model's point evaluation against an in-memory file
 * system. The loading tests check that repeated file names share one slot, that the absorber phase
 * is built or read and then added into every phase slot, that experimental data stored as chi*k^m
 * comes back as chi*k^n on the grid, and that bad tables are refused with the file and line. The
 * derivative tests build a one-shell model from the fake amplitude and phase and compare
 * EvalShellPoint's chi and derivative columns with testing::Reference, either directly, by central
 * differences, or by a written-out dE0 formula.
 */
#include "fitting/fit_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fitting/fit_test_fixture.h"
#include "platform/exit_codes.h"
#include "platform/testing/reference_spline.h"

namespace tivro {
namespace {

using testing::FakeAmplitude;
using testing::FakePhase;
using testing::TableText;

TEST(FitModelLoading, DuplicateNamesShareSlotsOnEachLineOnItsOwn) {
  VirtualFileSystem fs;
  fs.Add("A", TableText([](double) { return 1.0; }));
  fs.Add("B", TableText([](double) { return 2.0; }));
  fs.Add("P", TableText([](double) { return 0.5; }));
  fs.Add("Q", TableText([](double) { return 0.7; }));
  FitTable absorber;
  bool missing = false;
  ASSERT_TRUE(LoadAbsorberPhase(fs, "", 2, absorber, missing).ok());
  std::vector<FitTable> amp, pha;
  std::vector<int> amp_of, pha_of;
  // Amplitude slots get no absorber (nullptr); amp_of maps each shell to its slot, so the two "A"
  // shells both point at slot 0.
  ASSERT_TRUE(LoadSlots(fs, {"A", "B", "A"}, nullptr, amp, amp_of).ok());
  // Phase slots pass the absorber table, so each phase slot holds its file plus the absorber
  // phase.
  ASSERT_TRUE(LoadSlots(fs, {"P", "P", "Q"}, &absorber, pha, pha_of).ok());
  EXPECT_EQ(amp.size(), 2u);
  EXPECT_EQ(amp_of, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(pha.size(), 2u);
  EXPECT_EQ(pha_of, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(amp[1].name, "B");
  // A spline through a constant table reproduces the constant between knots, here 2.0 at k = 3.3.
  EXPECT_NEAR(EvalTable(amp[1], 3.3).value, 2.0, 1e-12);
}

// A missing absorber file is not an error: it sets missing and yields a built table of 400 points
// 0.05*i (0.05..20) holding only the edge constant, -pi for edge codes 0 and 1 and 0 for edge 2;
// an empty name gives the same built table without setting missing.
TEST(FitModelLoading, AbsorberPhaseConstantByEdgeCodeAndAddedToPhaseTables) {
  VirtualFileSystem fs;
  fs.Add("abs.dat", TableText([](double k) { return 0.1 * k; }));
  fs.Add("P", TableText([](double) { return 1.0; }));
  struct Case {
    std::string name;
    int edge;
    double constant;
    bool from_file, missing;
  } cases[] = {
      {"nofile.dat", 1, -std::numbers::pi, false, true},
      {"nofile.dat", 0, -std::numbers::pi, false, true},
      {"nofile.dat", 2, 0, false, true},
      {"", 1, -std::numbers::pi, false, false},
      {"abs.dat", 1, -std::numbers::pi, true, false},
      {"abs.dat", 3, 0, true, false},
  };
  for (const Case& c : cases) {
    FitTable t;
    bool missing = false;
    ASSERT_TRUE(LoadAbsorberPhase(fs, c.name, c.edge, t, missing).ok());
    EXPECT_EQ(missing, c.missing) << c.name;
    EXPECT_EQ(t.name, c.name);
    if (!c.from_file) {
      ASSERT_EQ(t.x.size(), 400u);
      EXPECT_DOUBLE_EQ(t.x.front(), 0.05);
      EXPECT_NEAR(t.x.back(), 20.0, 1e-12);
    }
    // At k = 7 the file's own part is 0.1*7 = 0.7; a built table contributes nothing beyond the
    // constant.
    const double own = c.from_file ? 0.1 * 7.0 : 0.0;
    EXPECT_NEAR(EvalTable(t, 7.0).value, own + c.constant, 1e-12) << c.name << c.edge;
    std::vector<FitTable> pha;
    std::vector<int> of;
    ASSERT_TRUE(LoadSlots(fs, {"P"}, &t, pha, of).ok());
    // The phase slot "P" is 1.0 everywhere, so it must read 1.0 + 0.7 - pi for "abs.dat" with edge
    // 1, showing the absorber is added in.
    EXPECT_NEAR(EvalTable(pha[0], 7.0).value, 1.0 + own + c.constant, 1e-12);
  }
}

TEST(FitModelLoading, ExperimentalWeightConversion) {
  VirtualFileSystem fs;
  // chi(k) = 0.01 sin(2k), stored as chi k^m for m = 0 and m = 2.
  auto chi = [](double k) { return 0.01 * std::sin(2 * k); };
  fs.Add("m0", TableText(chi));
  fs.Add("m2", TableText([&](double k) { return chi(k) * k * k; }));
  const std::vector<double> grid = {3.0, 4.0, 5.05, 9.5};
  struct Case {
    const char* file;
    int m, n;
    int power;  // of k on the result
  } cases[] = {{"m2", 2, 2, 2}, {"m0", 0, 3, 3}, {"m2", 2, 0, 0}, {"m2", 2, 1, 1}, {"m0", 0, 0, 0}};
  for (const Case& c : cases) {
    std::vector<double> y;
    ASSERT_TRUE(LoadExperiment(fs, c.file, c.m, c.n, grid, y).ok());
    for (std::size_t i = 0; i < grid.size(); ++i) {
      // Grid points lie on knots: the spline returns the converted data.
      EXPECT_NEAR(y[i], chi(grid[i]) * std::pow(grid[i], c.power), 1e-9)
          << c.file << " m=" << c.m << " n=" << c.n << " k=" << grid[i];
    }
  }
  // m = n leaves the file's numbers as they are.
  fs.Add("odd", "0.123 3.0\n-0.5 4.0\n0.25 5.05\n0.75 9.5\n");
  std::vector<double> y;
  ASSERT_TRUE(LoadExperiment(fs, "odd", 2, 2, grid, y).ok());
  // Exact equality: with m = n no multiplication or division touches the value at a knot.
  EXPECT_EQ(y[0], 0.123);
  EXPECT_EQ(y[1], -0.5);
}

TEST(FitModelLoading, RefusesTablesNamingTheFileAndLine) {
  VirtualFileSystem fs;
  fs.Add("word", "# a comment line\n   # an indented one\n1.0 0.05\nx 0.10\n");
  fs.Add("single", "1.0 0.05\n2.0\n");
  fs.Add("onepoint", "1.0 0.05\n");
  fs.Add("backwards", "1 0.2\n2 0.1\n3 0.3\n");
  std::string big;
  // The k column increases (1, 2, ...), so only the point count, one above capacity, can fail; the
  // message must name the limit 10010.
  for (int i = 1; i <= kFitTableCapacity + 1; ++i) big += "1 " + std::to_string(i) + "\n";
  fs.Add("big", big);
  struct Case {
    const char* name;
    int code;
    const char* part;
  } cases[] = {{"nothere", kExitFileNotFound, "nothere"}, {"word", kExitBadNumber, "word, line 4"},
               {"single", kExitBadNumber, "single, line 2"}, {"onepoint", kExitBadData, "onepoint"},
               {"backwards", kExitBadData, "point 2"}, {"big", kExitBadData, "10010"}};
  for (const Case& c : cases) {
    FitTable t;
    const FitError e = LoadFitTable(fs, c.name, nullptr, t);
    EXPECT_EQ(e.code, c.code) << c.name;
    EXPECT_NE(e.message.find(c.part), std::string::npos) << e.message;
  }
}

using testing::Reference;

// Builds a one-shell model on the grid 2..16 step 0.5 (29 points) with zero data, weight k^n, and
// amplitude and phase tables of 400 points spanning 0.05..20, so every grid k lies inside the
// tables.
ShellModel OneShellModel(int n) {
  ShellModel m;
  m.nshells = 1;
  m.n = n;
  m.k = FitGrid(2.0, 16.0, 0.5);
  m.y.assign(m.k.size(), 0.0);
  FitTable a, p;
  for (int i = 1; i <= 400; ++i) {
    a.x.push_back(0.05 * i);
    a.y.push_back(FakeAmplitude(0.05 * i));
  }
  p.x = a.x;
  for (double k : p.x) p.y.push_back(FakePhase(k));
  // FinishTable returns "" when the table is accepted; it must run before the tables are
  // evaluated, since it builds the splines.
  EXPECT_EQ(FinishTable(a), "");
  EXPECT_EQ(FinishTable(p), "");
  m.amplitude_slots = {a};
  m.phase_slots = {p};
  m.amplitude_slot = m.phase_slot = {0};
  return m;
}

TEST(FitModelDerivatives, ModelAgreesWithTheFormulasWrittenOut) {
  const ShellModel m = OneShellModel(2);
  const Reference ref;
  // Eight shell parameters in ShellParam order, then Gamma last at index 8N = 8.
  const std::vector<double> P = {9.1, 2.55, 0.0041, -3.2, 1e-4, 2e-4, 1e-6, 3e-7, 0.07};
  for (int i = 0; i < m.npts(); ++i) {
    int ia = -1, ip = -1;
    ShellPoint pt;
    EvalShellPoint(m, P, 0, i, true, ia, ip, pt);
    EXPECT_NEAR(pt.chi, ref.Chi(m.k[i], P.data()), 1e-12) << m.k[i];
  }
}

TEST(FitModelDerivatives, AnalyticMatchCentralDifferences) {
  const ShellModel m = OneShellModel(2);
  const Reference ref;
  // Points across the parameter space: cumulants on and off, dE0 both signs.
  const std::vector<std::vector<double>> points = {
      {9.1, 2.55, 0.0041, 0.0, 0, 0, 0, 0, 0},
      {9.1, 2.55, 0.0041, -3.2, 1e-4, 2e-4, 1e-6, 3e-7, 0.07},
      {0.8, 3.61, 0.012, 6.5, -2e-3, 1e-3, 3e-5, -1e-6, 0.2},
      {0.0, 1.95, 0.0, 2.0, 0, 0, 0, 0, 0.01},  // S = 0: the amplitude column still there
  };
  // One step per parameter, scaled to the parameter's size; dE0's entry is 0 because it is
  // skipped.
  const double steps[9] = {1e-4, 1e-6, 1e-7, 0, 1e-8, 1e-9, 1e-10, 1e-10, 1e-6};
  for (const auto& P : points) {
    for (int i = 0; i < m.npts(); ++i) {
      int ia = -1, ip = -1;
      ShellPoint pt;
      EvalShellPoint(m, P, 0, i, true, ia, ip, pt);
      for (int r = 0; r < 9; ++r) {
        if (r == kDE0) continue;  // checked against its own formula below
        std::vector<double> hi = P, lo = P;
        hi[r] += steps[r];
        lo[r] -= steps[r];
        const double fd = (ref.Chi(m.k[i], hi.data()) - ref.Chi(m.k[i], lo.data())) / (2 * steps[r]);
        const double analytic = r == 8 ? pt.dgamma : pt.d[r];
        // Gamma's column uses the unshifted k: equal only when dE0 = 0.
        const double expect = r == 8 ? fd * std::sqrt(m.k[i] * m.k[i] + 2 * P[3] / 7.62) / m.k[i] : fd;
        // A tolerance relative to the size of the expected value, with an absolute floor of 1e-6
        // near zero.
        EXPECT_NEAR(analytic, expect, 1e-6 * (1 + std::fabs(expect)))
            << "r=" << r << " k=" << m.k[i] << " S=" << P[0];
      }
    }
  }
}

TEST(FitModelDerivatives, DE0FollowsTheFitsOwnApproximation) {
  const ShellModel m = OneShellModel(1);
  Reference ref;
  ref.n = 1;
  const std::vector<double> P = {7.0, 2.5, 0.003, 4.0, 1e-4, 1e-4, 0, 0, 0.05};
  // The mean knot spacing of the reference tables, the same h that FitTable uses for D(u).
  const double h = (ref.kx.back() - ref.kx.front()) / 399;
  for (int i = 0; i < m.npts(); ++i) {
    const double k = m.k[i];
    const double kp = std::sqrt(k * k + 2 * P[3] / 7.62);
    int iv = 1;
    // Knots are numbered 1..400 here; iv becomes the last knot at or below kp, the interval the
    // model's spline evaluates on.
    for (int q = 1; q <= 400; ++q) {
      if (ref.amp.x[q] <= kp) iv = q;
    }
    auto poly = [&](const testing::FmmSpline& s, double v) {
      const double dx = v - s.x[iv];
      return s.y[iv] + dx * (s.b[iv] + dx * (s.c[iv] + dx * s.d[iv]));
    };
    // dA and dPhi are differences over one interval's polynomial and are not divided by 2h,
    // matching D(u) in fit_table.h.
    const double A = poly(ref.amp, kp), dA = poly(ref.amp, kp + h) - poly(ref.amp, kp - h);
    const double dPhi = poly(ref.pha, kp + h) - poly(ref.pha, kp - h);
    const double psi = 2 * kp * P[1] + poly(ref.pha, kp) - 4.0 / 3 * P[4] * kp * kp * kp;
    const double chi = ref.Chi(k, P.data());
    // Each term is one kp-dependent factor's logarithmic derivative times dkp/dE0 = 1/(7.62 kp),
    // which follows from kp^2 = k^2 + 2 dE0/7.62.
    const double expect = chi * (-1 / (7.62 * kp * kp) - 4 * P[2] / 7.62 +
                                 2 * P[1] * P[8] / (7.62 * kp * kp * kp) +
                                 (2 * P[1] + dPhi) / (7.62 * kp * std::tan(psi)) + dA / (7.62 * kp * A));
    int ia = -1, ip = -1;
    ShellPoint pt;
    EvalShellPoint(m, P, 0, i, true, ia, ip, pt);
    EXPECT_NEAR(pt.d[kDE0], expect, 1e-9 * (1 + std::fabs(expect))) << k;
  }
}

}  // namespace
}  // namespace tivro
