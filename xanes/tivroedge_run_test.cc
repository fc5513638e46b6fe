// TIVROEDGE run as a user runs it, on ifeffit's measured Cu foil and FeO
// spectra: batch runs from answer files, keystroke scripts, autosave, the
// answer lines asked at the keyboard, and the failures a batch run must
// report.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_write.h"
#include "xanes/testing_edge_reference.h"

namespace tivro::testing {
namespace {

const char kExamples[] = "/usr/share/doc/ifeffit/examples/data/";

// Columns of a text file, '#' lines skipped.
std::vector<std::vector<double>> Columns(const std::string& text, int count) {
  std::vector<std::vector<double>> col(count);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos || line[b] == '#') continue;
    std::istringstream f(line);
    for (auto& c : col) {
      double v = 0;
      f >> v;
      c.push_back(v);
    }
  }
  return col;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// Pre-edge to 8970 eV, E_0 in the steepest interval of the measured edge,
// atomic absorption from 8990 eV with a cubic, 8950..9050 eV on a 0.2 eV
// grid.
const EdgeAnswersRef kCu{8970, 8977.35, 8990, 3, 8950, 9050, 501};
const std::vector<std::string> kCuLines = {"cu.txt", "8970", "8977.35", "8990", "3", "8950", "9050", "501",
                                           "x.txt", "d1.txt", "d2.txt"};

class TivroEdgeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(std::string(kExamples) + "cu.xmu")) GTEST_SKIP() << "ifeffit-doc is not installed";
    Load("cu.xmu", "cu.txt", E_, mu_);
  }
  // ifeffit's files put the energy first; the suite's files put it second.
  void Load(const std::string& from, const std::string& to, std::vector<double>& E, std::vector<double>& mu) {
    const auto c = Columns(ReadWholeFile(std::string(kExamples) + from), 2);
    E = c[0];
    mu = c[1];
    std::string text = "# " + from + " of ifeffit's examples, columns swapped\n";
    for (std::size_t i = 0; i < E.size(); ++i) text += FormatReal(mu[i]) + " " + FormatReal(E[i]) + "\n";
    dir_.Write(to, text);
  }
  RunResult Batch(const std::vector<std::string>& lines, const std::string& input = "") {
    dir_.Write("run.dat", Lines(lines));
    return RunProgram(ProgramPath("tivroedge"), {"run.dat"}, input, dir_.path(), 20);
  }
  RunResult Interactive(const std::string& keys, const std::vector<std::string>& args = {}) {
    return RunProgram(ProgramPath("tivroedge"), args, keys, dir_.path(), 20);
  }
  TempDir dir_;
  std::vector<double> E_, mu_;
};

std::string WrittenNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += WrittenLine(n) + "\n";
  return text;
}

void ExpectClose(const std::vector<double>& got, const std::vector<double>& want, double tol, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], tol) << what << " point " << i;
}

void ExpectMatchesReference(const TempDir& dir, const EdgeReference& ref) {
  const auto x = Columns(dir.Read("x.txt"), 2), d1 = Columns(dir.Read("d1.txt"), 2),
             d2 = Columns(dir.Read("d2.txt"), 2);
  ExpectClose(x[1], ref.u, 1e-9, "grid energies");
  ExpectClose(d1[1], ref.u, 1e-9, "first-derivative energies");
  ExpectClose(d2[1], ref.u, 1e-9, "second-derivative energies");
  ExpectClose(x[0], ref.v, 1e-9, "XANES");
  ExpectClose(d1[0], ref.d1, 1e-8, "first derivative");
  ExpectClose(d2[0], ref.d2, 1e-6, "second derivative");
}

TEST_F(TivroEdgeRun, BatchRunAgreesWithAnIndependentEvaluationOnBothGrids) {
  for (int n : {501, 0}) {
    std::vector<std::string> lines = kCuLines;
    lines[7] = std::to_string(n);
    const RunResult run = Batch(lines);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EdgeAnswersRef a = kCu;
    a.n = n;
    const EdgeReference ref = ReferenceEdge(E_, mu_, a);
    ASSERT_EQ(ref.u.size(), n == 0 ? 155u : 501u);
    ExpectMatchesReference(dir_, ref);
    EXPECT_EQ(run.out, WrittenNames({"x.txt", "d1.txt", "d2.txt"}));
  }
  EXPECT_FALSE(dir_.Exists("tivroedge.dat")) << "a batch run keeps its answer file";
}

// The mended second derivative: the same spectrum gives the same curve
// whatever the number of points asked for.  Measured grid against the 0.2 eV
// grid at the measured energies (nearest grid point).
TEST_F(TivroEdgeRun, SecondDerivativeHasTheSameSignOnTheMeasuredAndTheFinerGrid) {
  std::vector<std::vector<double>> d2[2];
  for (int k = 0; k < 2; ++k) {
    std::vector<std::string> lines = kCuLines;
    lines[7] = k == 0 ? "0" : "501";
    ASSERT_EQ(Batch(lines).exit_code, 0);
    d2[k] = Columns(dir_.Read("d2.txt"), 2);
  }
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 1; i + 1 < d2[0][0].size(); ++i) {
    const double e = d2[0][1][i];
    const auto j = static_cast<std::size_t>(std::lround((e - d2[1][1][0]) / 0.2));
    const double a = d2[0][0][i], b = d2[1][0][std::min(j, d2[1][0].size() - 1)];
    sab += a * b, saa += a * a, sbb += b * b;
  }
  // Measured 0.74: the divided differences of the measured points are
  // noisier than those of the spline; with opposite signs it would be -0.74.
  EXPECT_GT(sab / std::sqrt(saa * sbb), 0.5) << "the curves of both grids must not be mirror images";
}

// Validation on measured edges: unit edge step, the edge in the steepest measured
// interval, and larch's flattened normalisation within a few percent.
struct Validation {
  const char* file;
  double E1, E0, E2;
  double steep_lo, steep_hi;  // the steepest measured interval (eV)
  const char* larch;
};

double Interpolated(const std::vector<double>& x, const std::vector<double>& y, double u) {
  const auto it = std::upper_bound(x.begin(), x.end(), u);
  const std::size_t i = std::clamp<std::size_t>(it - x.begin(), 1, x.size() - 1);
  return y[i - 1] + (y[i] - y[i - 1]) * (u - x[i - 1]) / (x[i] - x[i - 1]);
}

TEST_F(TivroEdgeRun, ValidationOnCopperFoilAndIronOxide) {
  const Validation cases[] = {
      {"cu.xmu", 8970, 8977.35, 8990, 8977.103, 8977.580, "cu_larch_flat.txt"},
      {"feo.xmu", 7100, 7120, 7135, 7122.5507, 7122.9272, "feo_larch_flat.txt"},
  };
  for (const Validation& c : cases) {
    std::vector<double> E, mu;
    Load(c.file, "s.txt", E, mu);
    // The steepest measured interval, found here.
    double best = 0, lo = 0;
    for (std::size_t i = 0; i + 1 < E.size(); ++i) {
      const double slope = (mu[i + 1] - mu[i]) / (E[i + 1] - E[i]);
      if (slope > best) best = slope, lo = E[i];
    }
    EXPECT_NEAR(lo, c.steep_lo, 1e-3) << c.file;
    const auto n_sug = std::to_string(std::lround(250 / 0.2 + 1));
    const RunResult run = Batch({"s.txt", FormatReal(c.E1), FormatReal(c.E0), FormatReal(c.E2), "2",
                                 FormatReal(c.E0 - 100), FormatReal(c.E0 + 150), n_sug, "x.txt", "d1.txt", "d2.txt"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto x = Columns(dir_.Read("x.txt"), 2), d1 = Columns(dir_.Read("d1.txt"), 2);
    const auto top = std::max_element(d1[0].begin(), d1[0].end()) - d1[0].begin();
    const double edge = d1[1][top];
    EXPECT_GE(edge, c.steep_lo) << c.file;
    EXPECT_LE(edge, c.steep_hi) << c.file;
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < x[0].size(); ++i) {
      if (x[1][i] >= edge + 50 && x[1][i] <= edge + 150) sum += x[0][i], ++count;
    }
    EXPECT_NEAR(sum / count, 1.0, 0.03) << c.file;
    const auto larch = Columns(ReadWholeFile(SourcePath(std::string("xanes/testdata/") + c.larch)), 2);
    double worst = 0;
    for (double e = c.E0 - 20; e <= c.E0 + 100; e += 0.5) {
      worst = std::max(worst, std::fabs(Interpolated(x[1], x[0], e) - Interpolated(larch[1], larch[0], e)));
    }
    // Measured: 0.0045 (Cu), 0.0032 (FeO) with a quadratic as larch uses.
    EXPECT_LT(worst, 0.02) << c.file;
    std::cout << c.file << ": edge (d1 maximum) " << edge << " eV, step " << sum / count
              << ", largest difference from larch's flat " << worst << "\n";
  }
}

// A scripted interactive run: E_1 first at the lowest energy (refused: one
// point), then changed once on request; a power of 20 (limited to 15, then
// changed to 3); a range first of one measured point (refused), then
// asked again; the cursor moved by the terminal's arrow keys.  Its
// "tivroedge.dat", with the spectrum filled in, replays it exactly.
TEST_F(TivroEdgeRun, ScriptedRunAndTheBatchReplayOfItsAnswerListWriteIdenticalFiles) {
  const std::string keys =
      "cu.txt\n"
      "8786.204\n"        // E_1 at the first energy: refused, asked again
      "8960\nY"           // accepted; change it
      "8970\nN"
      "8977.35\nN"
      "8990\n20\nY"      // power 20 -> 15; change E_2
      "8990\n3\nN"
      "9000.1\n9000.3\nN" // one measured point: refused
      "8950\n9050\nN"
      "501\n"
      "\033[D\033[D\033[C\033[1;5C\033[1;5D\033[D\r"
      "xi.txt\nd1i.txt\nd2i.txt\n";
  const RunResult run = Interactive(keys);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("point(s) for the background fit; it needs two"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("The power is limited to 0..15: 15 is used."), std::string::npos);
  EXPECT_NE(run.out.find("holds 1 measured point(s)"), std::string::npos);
  EXPECT_NE(run.out.find("STEP #5: \"Setting of the number of points in XANES\"\nCurrent number of points: 155\n"
                         "Suggested new number of points: 501\n"),
            std::string::npos);
  // Three moves left, one right, +20 -20: two points left of the start.
  const EdgeReference ref = ReferenceEdge(E_, mu_, kCu);
  const auto top = std::max_element(ref.d1.begin(), ref.d1.end()) - ref.d1.begin();
  EXPECT_NE(run.out.find("Last cursor position was " + FormatFixed(ref.u[top - 2], 10, 2) + " eV."),
            std::string::npos) << run.out;
  const std::string answers = dir_.Read("tivroedge.dat");
  std::vector<std::string> lines;
  std::istringstream in(answers);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], FormatReal(8970));
  EXPECT_EQ(lines[4], "3");
  EXPECT_EQ(lines[7], "501");
  EXPECT_EQ((std::vector<std::string>(lines.end() - 3, lines.end())),
            (std::vector<std::string>{"xi.txt", "d1i.txt", "d2i.txt"}));
  lines[0] = "cu.txt";
  lines[8] = "x.txt", lines[9] = "d1.txt", lines[10] = "d2.txt";
  ASSERT_EQ(Batch(lines).exit_code, 0);
  EXPECT_EQ(dir_.Read("x.txt"), dir_.Read("xi.txt"));
  EXPECT_EQ(dir_.Read("d1.txt"), dir_.Read("d1i.txt"));
  EXPECT_EQ(dir_.Read("d2.txt"), dir_.Read("d2i.txt"));
  ExpectMatchesReference(dir_, ref);
}

TEST_F(TivroEdgeRun, AutosaveOffersTheFiveIntermediateCurves) {
  const std::string keys = "cu.txt\n8970\nNs1\ns2\ns3\n8977.35\nN8990\n3\nNs4\ns5\n8950\n9050\nN0\n\r"
                           "x.txt\nd1.txt\nd2.txt\n";
  const RunResult run = Interactive(keys, {"F"});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.rfind("Autosave mode is ON!!!\n\n\n****", 0), 0u) << run.out.substr(0, 200);
  const char* titles[] = {"**** Save Experimental Spectrum ****", "**** Save Victoreen Background ****",
                          "**** Save Experiment - Victoreen Background ****",
                          "**** Save atomic absorption (Mu_0) ****", "**** Save Normalized XANES ****"};
  std::size_t at = 0;
  for (const char* t : titles) {
    at = run.out.find(std::string("\n") + t + "\nEnter filename: \n", at);
    EXPECT_NE(at, std::string::npos) << t;
  }
  EdgeAnswersRef a = kCu;
  a.n = 0;
  const EdgeReference ref = ReferenceEdge(E_, mu_, a);
  std::vector<double> mu_bkg(E_.size()), mu0_saved = ref.mu0;
  for (std::size_t i = 0; i < E_.size(); ++i) mu_bkg[i] = mu_[i] - ref.bkg[i];
  // Mu_0 is saved before the normalisation holds it constant below the edge.
  for (std::size_t i = 0; i < E_.size() && E_[i] < 8977.35; ++i) {
    if (i + 1 < E_.size() && E_[i + 1] < 8977.35) mu0_saved[i] = 0;
  }
  const std::vector<double>* want[] = {&mu_, &ref.bkg, &mu_bkg, &mu0_saved, &ref.xanes};
  for (int k = 0; k < 5; ++k) {
    const auto c = Columns(dir_.Read("s" + std::to_string(k + 1)), 2);
    ExpectClose(c[1], E_, 0, "energies");
    ExpectClose(c[0], *want[k], 1e-9, titles[k]);
  }
}

// Answer lines starting with "?" are asked at the keyboard: E_min without
// a prompt, E_max, the points and a file name with theirs.
TEST_F(TivroEdgeRun, QuestionMarkLinesAreAskedAtTheKeyboard) {
  std::vector<std::string> lines = kCuLines;
  lines[5] = "?", lines[6] = "?", lines[7] = "?", lines[10] = "? second";
  const RunResult run = Batch(lines, "8950\n9050\n501\nd2.txt\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("Enter E_min"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("   Enter E_max (eV) [e.g. "), std::string::npos);
  EXPECT_NE(run.out.find("Suggested new number of points: 501\n   Enter new number of points for this interval: "),
            std::string::npos);
  EXPECT_NE(run.out.find("*** Saving Second Derivative ***\nEnter filename: \n"), std::string::npos);
  EXPECT_EQ(run.out.find("Saving XANES"), std::string::npos);
  ExpectMatchesReference(dir_, ReferenceEdge(E_, mu_, kCu));
  EXPECT_EQ(dir_.Read("run.dat"), Lines(lines)) << "the answer file is not rewritten";
  // The spectrum itself may be asked: its name is read without a prompt.
  lines = kCuLines;
  lines[0] = "?";
  const RunResult named = Batch(lines, "cu.txt\n");
  ASSERT_EQ(named.exit_code, 0) << named.out << named.err;
  ExpectMatchesReference(dir_, ReferenceEdge(E_, mu_, kCu));
}

// Batch runs that cannot go on: one line on standard error naming the file
// and line, a non-zero code, and no result file.
TEST_F(TivroEdgeRun, BatchFailuresNameTheLineAndWriteNothing) {
  struct Case {
    const char* what;
    int line;  // from 1; 0 drops the last line
    const char* text;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"missing spectrum", 1, "nosuch.txt", kExitFileNotFound, "file not found: nosuch.txt"},
      {"ten lines", 0, "", kExitBadData, "run.dat has 10 lines; an answer file needs 11"},
      {"empty E_0", 3, "", kExitBadNumber, "run.dat line 3 is empty"},
      {"a word for the power", 5, "three", kExitBadNumber, "run.dat line 5: \"three\" is not a number"},
      {"a real for the points", 8, "501.5", kExitBadNumber, "run.dat line 8"},
      {"empty file name", 10, "  ", kExitBadData, "run.dat line 10 is empty"},
      {"E_1 at the first energy", 2, "8786.204", kExitBadData, "run.dat line 2: E_1 = 8786.20 eV leaves 1 point"},
      {"E_1 below the data", 2, "100", kExitBadData, "run.dat line 2: E_1 = 100.00 eV leaves 0 point"},
      {"E_2 beyond the data", 4, "20000", kExitBadData, "run.dat line 4: E_2 = 20000.00 eV leaves 1 point"},
      {"a range of one point", 6, "9000.1", kExitBadData, "run.dat line 6: The range"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = kCuLines;
    if (c.line == 0) lines.pop_back(); else if (c.line == 6) lines[5] = c.text, lines[6] = "9000.3";
    else lines[c.line - 1] = c.text;
    const RunResult run = Batch(lines);
    EXPECT_EQ(run.exit_code, c.code) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
    EXPECT_FALSE(dir_.Exists("x.txt") || dir_.Exists("d1.txt") || dir_.Exists("d2.txt")) << c.what;
  }
}

}  // namespace
}  // namespace tivro::testing
