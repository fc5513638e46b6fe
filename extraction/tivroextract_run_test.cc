// TIVROEXTRACT run as a user runs it, on the measured Cu foil spectrum of
// ifeffit's examples: batch runs from answer files, keystroke scripts, and
// the failures a batch run must report.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extraction/testing_extract_reference.h"
#include "platform/exit_codes.h"
#include "shared/spectrum_files_write.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"
#include "shared/number_format.h"

namespace tivro::testing {
namespace {

const char kCuXmu[] = "/usr/share/doc/ifeffit/examples/data/cu.xmu";
const char kCu10k[] = "/usr/share/doc/ifeffit/examples/data/cu10k.chi";

// Columns of a text file, '#' lines skipped.
std::vector<std::vector<double>> Columns(const std::string& text, int count) {
  std::vector<std::vector<double>> col(count);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" ")] == '#') continue;
    std::istringstream f(line);
    for (auto& c : col) {
      double v = 0;
      f >> v;
      c.push_back(v);
    }
  }
  return col;
}

double Largest(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

std::string AnswerFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// The answers used throughout: pre-edge up to 8900 eV, E0 of ifeffit's own
// analysis of this foil (cu10k.chi header: 8982.61 eV), atomic-like range
// 9000..10000 eV with a cubic, k 0..16 weighted by k^2, a quadratic
// zero-line, no smoothing, recorded as chi*k^2.
const ExtractAnswers kAnswers{8900, 8982.61, 9000, 10000, 3, 0, 16, 2, 2, 2};
const std::vector<std::string> kBatchLines = {"cu.txt", "8900", "8982.61", "9000", "10000", "3",
                                              "0", "16", "2", "2", "0", "2", "cu.chi"};

class TivroExtractRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(kCuXmu)) GTEST_SKIP() << "ifeffit-doc is not installed";
    // cu.xmu puts the energy first; the suite's files put it second.
    const auto c = Columns(ReadWholeFile(kCuXmu), 2);
    E_ = c[0];
    mu_ = c[1];
    std::string text = "# Cu foil, 10 K, columns swapped from ifeffit's cu.xmu\n";
    for (std::size_t i = 0; i < E_.size(); ++i) text += FormatReal(mu_[i]) + " " + FormatReal(E_[i]) + "\n";
    dir_.Write("cu.txt", text);
  }
  RunResult Batch(const std::vector<std::string>& lines, const std::string& name = "run1.dat") {
    dir_.Write(name, AnswerFile(lines));
    return RunProgram(ProgramPath("tivroextract"), {name}, "", dir_.path(), 20);
  }
  TempDir dir_;
  std::vector<double> E_, mu_;
};

void ExpectClose(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  const double tol = 1e-9 * Largest(want);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " point " << i;
}

TEST_F(TivroExtractRun, BatchRunAgreesWithAnIndependentEvaluation) {
  const RunResult run = Batch(kBatchLines);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  const ExtractReference ref = ReferenceExtraction(E_, mu_, kAnswers);
  const auto correct = Columns(dir_.Read("correct.txt"), 2);
  ExpectClose(correct[1], ref.grid_E, "correct.txt energies");
  ExpectClose(correct[0], ref.correct, "correct.txt");
  const auto mu0_1 = Columns(dir_.Read("mu0_1.txt"), 2);
  ExpectClose(mu0_1[0], ref.mu0_1, "mu0_1.txt");
  const auto chi = Columns(dir_.Read("cu.chi"), 2);
  ExpectClose(chi[1], ref.k, "k");
  ExpectClose(chi[0], ref.chi_w, "chi*k^2");
  EXPECT_FALSE(dir_.Exists("tivroextract.dat")) << "a batch run keeps its answer file";
}

// Pearson correlation of two curves sampled on k = 3..15 by linear
// interpolation.
double Correlation(const std::vector<double>& k1, const std::vector<double>& y1,
                   const std::vector<double>& k2, const std::vector<double>& y2) {
  auto at = [](const std::vector<double>& k, const std::vector<double>& y, double u) {
    const auto it = std::upper_bound(k.begin(), k.end(), u);
    const std::size_t i = std::clamp<std::size_t>(it - k.begin(), 1, k.size() - 1);
    return y[i - 1] + (y[i] - y[i - 1]) * (u - k[i - 1]) / (k[i] - k[i - 1]);
  };
  std::vector<double> a, b;
  for (double u = 3; u <= 15; u += 0.05) a.push_back(at(k1, y1, u)), b.push_back(at(k2, y2, u));
  auto mean = [](const std::vector<double>& v) { double s = 0; for (double x : v) s += x; return s / v.size(); };
  const double ma = mean(a), mb = mean(b);
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb), saa += (a[i] - ma) * (a[i] - ma), sbb += (b[i] - mb) * (b[i] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}

// The physics: with ifeffit's E0 the extracted k^2 chi is in phase with
// ifeffit's own chi of the same foil, and its transform peaks at the first
// Cu-Cu shell (2.55 A less the phase shift: about 2.2 A).
TEST_F(TivroExtractRun, MatchesIfeffitsChiAndPeaksAtTheFirstShell) {
  if (!std::ifstream(kCu10k)) GTEST_SKIP() << "cu10k.chi missing";
  std::vector<std::string> lines = kBatchLines;
  lines[10] = "6000";  // smoothing: about 0.85 of the signal's sum of squares
  const RunResult run = Batch(lines);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto chi = Columns(dir_.Read("cu.chi"), 2);
  const auto ifeffit = Columns(ReadWholeFile(kCu10k), 2);
  std::vector<double> k2chi;
  for (std::size_t i = 0; i < ifeffit[0].size(); ++i) k2chi.push_back(ifeffit[1][i] * ifeffit[0][i] * ifeffit[0][i]);
  EXPECT_GT(Correlation(chi[1], chi[0], ifeffit[0], k2chi), 0.99);

  const std::string script = "0\n0\n0\ncu.chi\n3\n15\nn0.05\n0\n6\n0.02\ncu.ft\nn2\n";
  const RunResult ft = RunProgram(ProgramPath("tivrofourier"), {}, script, dir_.path(), 20);
  ASSERT_EQ(ft.exit_code, 0) << ft.out << ft.err;
  const auto f = Columns(dir_.Read("cu.ft"), 4);
  const auto peak = std::max_element(f[3].begin(), f[3].end()) - f[3].begin();
  EXPECT_NEAR(f[0][peak], 2.2, 0.15);
}

// The keystrokes of a user going through the same answers; the n prompt
// gets 2, then -1 twice: the signal stays weighted by k^2.
std::string InteractiveScript(const std::string& output) {
  return "cu.txt\n8900\nn8982.61\n9000\n10000\n3\nn0\n16\n2\n2\nnn0\nnnn2\n-1\n-1\n" + output + "\nn";
}

TEST_F(TivroExtractRun, InteractiveRunAndItsBatchReplayRecordTheSameFile) {
  const RunResult run = RunProgram(ProgramPath("tivroextract"), {}, InteractiveScript("cu_i.chi"), dir_.path(), 20);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  for (const char* name : {"correct.txt", "mu_1.txt", "mu0_1.txt", "cu_i.chi", "tivroextract.dat"}) {
    EXPECT_NE(run.out.find(WrittenLine(name)), std::string::npos) << name;
  }
  const std::string list = dir_.Read("tivroextract.dat");
  std::vector<std::string> lines;
  std::istringstream in(list);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 13u) << list;
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[2], " 8.9826100000000006E+003");
  EXPECT_EQ(lines[5], "3");
  EXPECT_EQ(lines[11], "2") << "the weighting applied, not the -1 typed last";
  lines[0] = "cu.txt";
  lines[12] = "cu_b.chi";
  const RunResult batch = Batch(lines, "replay.dat");
  ASSERT_EQ(batch.exit_code, 0) << batch.out << batch.err;
  EXPECT_EQ(dir_.Read("cu_b.chi"), dir_.Read("cu_i.chi"));
  // And the batch run with the hand-written answers gives that file too.
  ASSERT_EQ(Batch(kBatchLines).exit_code, 0);
  EXPECT_EQ(dir_.Read("cu.chi"), dir_.Read("cu_i.chi"));
}

TEST_F(TivroExtractRun, ImpossibleValuesAreRefusedAndAskedAgain) {
  // E_1 = 0 leaves no point for the background; K_max 0 is not above K_min.
  const std::string script =
      "cu.txt\n0\n8900\nn8982.61\n9000\n10000\n3\nn0\n0\n2\n0\n16\n2\n2\nnn0\nnnn2\n2\nout.chi\nn";
  const RunResult run = RunProgram(ProgramPath("tivroextract"), {}, script, dir_.path(), 20);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("E_1 = 0.00 eV leaves 0 point(s)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("must lie above K_min"), std::string::npos) << run.out;
  EXPECT_TRUE(dir_.Exists("out.chi"));
}

// Every failure of a batch run: one line on standard error, a non-zero
// code, and no EXAFS file under its name.
TEST_F(TivroExtractRun, BatchFailuresEndWithOneLineAndNoOutput) {
  dir_.Write("empty.txt", "# nothing but a comment\n\n");
  struct Case {
    int line;  // 1-based line to replace, 0: cut the file to `keep` lines
    std::string text;
    int code;
    std::string says;
  } cases[] = {
      {1, "missing.txt", kExitFileNotFound, "missing.txt"},
      {1, "empty.txt", kExitBadData, "empty.txt"},
      {3, "", kExitBadNumber, "run1.dat line 3 is empty; it should hold E_0"},
      {13, "", kExitBadData, "run1.dat line 13 is empty; it should hold the name of the EXAFS output file"},
      {7, "zero", kExitBadNumber, "run1.dat line 7: \"zero\" is not a number; it should hold K_min"},
      {6, "3.5", kExitBadNumber, "line 6: \"3.5\" is not a number; it should hold the power"},
      {0, "11", kExitBadNumber, "run1.dat has 11 lines; an answer file needs 13"},
      {2, "8700", kExitBadData, "line 2: E_1 = 8700.00 eV leaves 0 point(s)"},
      {8, "-1", kExitBadData, "must lie above K_min"},
      {3, "20000", kExitBadData, "E_0 = 20000.00 eV lies at or beyond E_3"},
      {4, "10000", kExitBadData, "line 4: E_2 = 10000.00 eV leaves 1 point(s)"},
      {7, "15.99", kExitBadData, "holds 1 point(s); it needs 5"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = kBatchLines;
    if (c.line > 0) lines[c.line - 1] = c.text;
    if (c.line == 0) lines.resize(std::stoi(c.text));
    dir_.Write("cu.chi", "old");  // a file from before must stay as it was
    const RunResult run = Batch(lines);
    EXPECT_EQ(run.exit_code, c.code) << c.text << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(dir_.Read("cu.chi"), "old") << c.text;
  }
}

// Absorption in raw counts (a million times larger, with an offset): the
// background refinement must end, and chi, a ratio, must not change.
TEST_F(TivroExtractRun, RawCountsGiveTheSameChi) {
  std::string text;
  for (std::size_t i = 0; i < E_.size(); ++i) text += FormatReal(1e6 * mu_[i]) + " " + FormatReal(E_[i]) + "\n";
  dir_.Write("counts.txt", text);
  std::vector<std::string> lines = kBatchLines;
  lines[0] = "counts.txt";
  lines[12] = "counts.chi";
  const RunResult run = Batch(lines);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(Batch(kBatchLines).exit_code, 0);
  const auto counts = Columns(dir_.Read("counts.chi"), 2), plain = Columns(dir_.Read("cu.chi"), 2);
  ExpectClose(counts[0], plain[0], "chi from counts");
}

// E_0 on a measured energy: nothing is inserted (no repeated energies), and
// the point at the edge itself, k = 0, records 0 instead of a division by 0.
TEST_F(TivroExtractRun, E0OnAMeasuredEnergyRecordsZeroAtTheEdge) {
  const auto it = std::lower_bound(E_.begin(), E_.end(), 8982.0);
  ASSERT_NE(it, E_.end());
  std::vector<std::string> lines = kBatchLines;
  lines[2] = FormatReal(*it);
  const RunResult run = Batch(lines);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto correct = Columns(dir_.Read("correct.txt"), 2);
  for (std::size_t i = 1; i < correct[1].size(); ++i) ASSERT_LT(correct[1][i - 1], correct[1][i]) << i;
  const auto chi = Columns(dir_.Read("cu.chi"), 2);
  EXPECT_EQ(chi[1].front(), 0.0);
  EXPECT_EQ(chi[0].front(), 0.0);
  for (double v : chi[0]) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(dir_.Read("cu.chi").find("NaN"), std::string::npos);
}

// Changing E_1 and repeating STEP #2 (which starts again from the uncut
// data) ends with the same file as answering right the first time.
TEST_F(TivroExtractRun, RepeatedStepsStartAgainFromTheirOwnData) {
  const std::string script =
      "cu.txt\n8850\ny8900\nn"                    // E_1 8850, then changed to 8900
      "8979\n9100\n9500\n5\ny"                    // a first STEP #2 pass, repeated
      "8982.61\n9000\n10000\n3\nn"
      "0\n16\n2\n5\ny2\nnn0\nnnn2\n2\nrep.chi\nn";  // a quintic zero-line, then quadratic
  const RunResult run = RunProgram(ProgramPath("tivroextract"), {}, script, dir_.path(), 20);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  ASSERT_EQ(Batch(kBatchLines).exit_code, 0);
  EXPECT_EQ(dir_.Read("rep.chi"), dir_.Read("cu.chi"));
}

// STEP #5's choices: Mu_0 recorded (normalised by the edge jump), and the
// etalons: a flat absorption jump records chi/J k^n; Victoreen's true
// absorption divides by V(E)/V(E0) with lambda = 12398.52/E Angstrom.
TEST_F(TivroExtractRun, RecordedMu0AndTheEtalons) {
  const ExtractReference ref = ReferenceExtraction(E_, mu_, kAnswers);
  const std::string head = "cu.txt\n8900\nn8982.61\n9000\n10000\n3\nn0\n16\n2\n2\nnn0\nn";
  const double C = 3.0e-3, D = 2.2e-4, E0 = 8982.61;
  struct Case {
    std::string keys;
    int option;  // -1: no replacement
  } cases[] = {
      {"ymu0.txt\nnn2\n2\nout.chi\nn", -1},
      {"ny2\n2\n2\nout.chi\nn", 2},
      {"ny1\n0.003\n0.00022\n8982.61\n2\n2\nout.chi\nn", 1},
  };
  for (const Case& c : cases) {
    const RunResult run = RunProgram(ProgramPath("tivroextract"), {}, head + c.keys, dir_.path(), 20);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto chi = Columns(dir_.Read("out.chi"), 2);
    ASSERT_EQ(chi[0].size(), ref.k.size());
    std::vector<double> want;
    for (std::size_t i = 0; i < ref.k.size(); ++i) {
      const double k = ref.k[i], e = E0 + 3.81 * k * k;
      const double l = 12398.52 / e, l0 = 12398.52 / E0;
      const double v = (C * l * l * l - D * l * l * l * l) / (C * l0 * l0 * l0 - D * l0 * l0 * l0 * l0);
      const double etalon = c.option == 2 ? 1.0 : c.option == 1 ? v : ref.mu0_total[i] / ref.J;
      want.push_back(ref.chi[i] / (ref.J * etalon) * k * k);
    }
    ExpectClose(chi[0], want, c.keys.c_str());
    if (c.option == -1) {
      const auto mu0 = Columns(dir_.Read("mu0.txt"), 2);
      std::vector<double> m;
      for (double v : ref.mu0_total) m.push_back(v / ref.J);
      ExpectClose(mu0[0], m, "recorded Mu_0");
      // Normalised by the jump, the atomic absorption is near 1 above the
      // edge (close to k = 0 the zero-line divided by k^2 dominates it).
      const auto at5 = std::lower_bound(ref.k.begin(), ref.k.end(), 5.0) - ref.k.begin();
      EXPECT_NEAR(m[at5], 1.0, 0.3);
    }
  }
}

// The argument F offers every intermediate curve for saving; f does not.
TEST_F(TivroExtractRun, FullOutputSwitchOffersEveryCurve) {
  std::string script = "cu.txt\n8900\nn";
  int saved = 0;
  auto save = [&](int count) {
    for (int i = 0; i < count; ++i) script += "s" + std::to_string(++saved) + ".txt\nn";
  };
  save(2);
  script += "8982.61\n9000\n10000\n3\nn";
  save(2);
  script += "0\n16\n2\n2\nn";
  save(2);
  script += "n0\n";
  save(2);
  script += "n";
  save(3);
  script += "nn2\n2\nout.chi\nn";
  const RunResult run = RunProgram(ProgramPath("tivroextract"), {"F"}, script, dir_.path(), 20);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  for (const char* title :
       {"**** Save Experimental Spectrum ****", "**** Save Victoreen Background ****",
        "**** Save Experiment - Victoreen Background ****", "**** Save atomic absorption (Mu0_1) ****",
        "**** Save Exp - Victoreen Background - Mu0_1 ****", "**** Save Correction for Mu0_2 ****",
        "**** Save FT after Mu0_2 subtraction ****", "**** Save FT after Mu0_3 subtraction ****",
        "**** Save Exp - Victoreen - Mu0_1 -Mu0_2 ****", "**** Save Mu0_3 ****", "**** Save Mu0_total ****"}) {
    EXPECT_NE(run.out.find(title), std::string::npos) << title;
  }
  for (int i = 1; i <= saved; ++i) EXPECT_TRUE(dir_.Exists("s" + std::to_string(i) + ".txt")) << i;
  // The experimental spectrum saved as read; the transform has 201 points.
  EXPECT_EQ(Columns(dir_.Read("s1.txt"), 2)[0], mu_);
  EXPECT_EQ(Columns(dir_.Read("s7.txt"), 2)[0].size(), 201u);

  const RunResult plain = RunProgram(ProgramPath("tivroextract"), {"f"}, InteractiveScript("p.chi"), dir_.path(), 20);
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_EQ(plain.out.find("**** Save"), std::string::npos);
}

}  // namespace
}  // namespace tivro::testing
