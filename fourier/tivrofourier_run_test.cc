// TIVROFOURIER run as a user's pipe runs it, on measured copper data.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fourier/testing_reference.h"
#include "platform/exit_codes.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"
#include "shared/number_format.h"

namespace tivro::testing {
namespace {

const char kCu10k[] = "/usr/share/doc/ifeffit/examples/data/cu10k.chi";

struct Table {
  std::vector<std::vector<double>> col;
};

Table Numbers(const std::string& text, int columns) {
  Table t;
  t.col.resize(columns);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    for (int i = 0; i < columns; ++i) {
      double v = 0;
      fields >> v;
      t.col[i].push_back(v);
    }
  }
  return t;
}

double Largest(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// cu10k.chi (k first, chi second) with its columns swapped into the
// suite's order, chi first.
std::string SwappedCu10k(std::vector<double>& k, std::vector<double>& chi) {
  const Table t = Numbers(ReadWholeFile(kCu10k), 2);
  k = t.col[0];
  chi = t.col[1];
  std::string text;
  for (std::size_t i = 0; i < k.size(); ++i) text += FormatReal(chi[i]) + " " + FormatReal(k[i]) + "\n";
  return text;
}

// Hamming taper of width 1 on [3, 14]: 0.05 at the ends, 1 inside.
double Hamming(double k) {
  const double pi = std::acos(-1.0), kmin = 3, kmax = 14, w = 1;
  double v = 1;
  if (k < kmin + w) v = 0.5 * (1 - 0.95 * std::cos(pi * (k - kmin) / w)) + 0.025;
  if (k > kmax - w) v = 0.5 * (1 + 0.95 * std::cos(pi * (k - kmax + w) / w)) + 0.025;
  return v;
}

class TivroFourierRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(kCu10k)) GTEST_SKIP() << "ifeffit-doc is not installed";
    dir_.Write("cu.chi", SwappedCu10k(k_, chi_));
  }
  TempDir dir_;
  std::vector<double> k_, chi_;
};

TEST_F(TivroFourierRun, ForwardAndBackPassesOnMeasuredCopper) {
  // FT: Hamming window of width 1, k^2, 3..14, R 0..6 at 0.02; then BFT
  // of the first shell with a rectangular window; then quit.
  const std::string script =
      "0\n3\n1\n2\ncu.chi\n3\n14\nn0.05\n0\n6\n0.02\ncu.ft\nn"
      "1\n0\n2\ncu.ft\n1.6\n2.9\n0.1\nn3\n14\n0.05\nf.chi\nnf.amp\nnf.pha\nn"
      "2\n";
  const RunResult run = RunProgram(ProgramPath("tivrofourier"), {}, script, dir_.path());
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "escape sequences in piped output";
  EXPECT_NE(run.out.find("**** Fourier Transform recording ****"), std::string::npos);

  // window.txt and the transform against the integral, evaluated apart.
  std::vector<double> k, v;
  for (std::size_t i = 0; i < k_.size(); ++i) {
    if (k_[i] >= 3 && k_[i] <= 14) {
      k.push_back(k_[i]);
      v.push_back(chi_[i] * k_[i] * k_[i] * Hamming(k_[i]));
    }
  }
  const Table window = Numbers(dir_.Read("window.txt"), 2);
  ASSERT_EQ(window.col[0].size(), k.size());
  for (std::size_t i = 0; i < k.size(); ++i) EXPECT_NEAR(window.col[0][i], Hamming(k[i]), 5.0001e-7) << i;

  const Table ft = Numbers(dir_.Read("cu.ft"), 4);
  const ReferenceFT ref = ForwardReference(k, v, 0, 6, 301);
  ASSERT_EQ(ft.col[0].size(), 301u);
  const double largest = Largest(ft.col[3]);
  for (int m = 0; m < 301; ++m) {
    EXPECT_NEAR(ft.col[1][m], ref.re[m], 1e-12 * largest) << m;
    EXPECT_NEAR(ft.col[2][m], ref.im[m], 1e-12 * largest) << m;
  }
  // Copper's first shell, 2.55 A, less the phase shift: the peak near 2.2 A.
  const int peak = static_cast<int>(std::max_element(ft.col[3].begin(), ft.col[3].end()) - ft.col[3].begin());
  EXPECT_NEAR(ft.col[0][peak], 2.2, 0.15);

  // The back transform of the recorded file, evaluated apart.
  const ReferenceBFT back = BackReference({ft.col[0], ft.col[1], ft.col[2]}, 1.6, 2.9, 0.1, 3, 14, 0.05, 2);
  const Table exafs = Numbers(dir_.Read("f.chi"), 2);
  const Table amp = Numbers(dir_.Read("f.amp"), 2);
  const Table pha = Numbers(dir_.Read("f.pha"), 2);
  ASSERT_EQ(exafs.col[0].size(), back.k.size());
  for (std::size_t i = 0; i < back.k.size(); ++i) {
    // The Hamming window of the FT is not divided out here (rectangular
    // in the BFT), so compare the recorded files, 6 decimals each.
    EXPECT_NEAR(exafs.col[0][i], back.exafs[i], 5.0001e-7) << i;
    EXPECT_NEAR(amp.col[0][i], back.amplitude[i], 5.0001e-7) << i;
    EXPECT_NEAR(pha.col[0][i], back.phase[i], 5.0001e-7) << i;
  }
}

TEST_F(TivroFourierRun, ScriptEndingEarlyEndsTheProgramAtOnce) {
  const RunResult run = RunProgram(ProgramPath("tivrofourier"), {}, "0\n0\n2\ncu.chi\n3\n", dir_.path(), 10);
  EXPECT_EQ(run.exit_code, kExitEndOfInput);
  EXPECT_LT(run.seconds, 1.0);
  EXPECT_NE(run.err.find("End of input"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("window.txt"));
}

// Typing slips at number prompts and an Esc at the name prompt are refused
// and asked again; the pass goes on and writes its files.
TEST_F(TivroFourierRun, TypingSlipsAreAskedAgain) {
  const RunResult run =
      RunProgram(ProgramPath("tivrofourier"), {},
                 "zero\n0\nabc\n0\n2.0\n2\ncu.chi\n3,5\n3\n14\nn0.05\n0\n6\n0.02\n\x1b\ncu.ft\nn2\n", dir_.path(), 20);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("cannot hold control characters"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("File written: cu.ft"), std::string::npos) << run.out;
  EXPECT_EQ(dir_.Read("window.txt").empty(), false);
  EXPECT_NE(run.out.find("\"zero\" is not a whole number"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"2.0\" is not a whole number"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"3,5\" is not a number"), std::string::npos) << run.out;
  EXPECT_TRUE(dir_.Exists("cu.ft"));
}

// ifeffit's cu10k.chi with its columns swapped as the README's awk line
// swaps them (the '#' header kept) transforms exactly as the bare numbers.
TEST_F(TivroFourierRun, FileWithAHeaderOfCommentLines) {
  std::ifstream in(kCu10k);
  std::string line, text;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string k, chi;
    if (line.starts_with("#") || !(fields >> k >> chi)) {
      text += line + "\n";
    } else {
      text += chi + " " + k + "\n";
    }
  }
  ASSERT_NE(text.find("#     k              chi(k)"), std::string::npos);
  dir_.Write("headed.chi", text);
  const std::string pass = "0\n0\n2\n%s\n3\n14\nn0.05\n0\n6\n0.02\n%s\nn2\n";
  auto script = [&](const std::string& in_name, const std::string& out_name) {
    std::string s = pass;
    s.replace(s.find("%s"), 2, in_name);
    s.replace(s.find("%s"), 2, out_name);
    return s;
  };
  const RunResult headed = RunProgram(ProgramPath("tivrofourier"), {}, script("headed.chi", "h.ft"), dir_.path(), 20);
  ASSERT_EQ(headed.exit_code, 0) << headed.err;
  const RunResult bare = RunProgram(ProgramPath("tivrofourier"), {}, script("cu.chi", "b.ft"), dir_.path(), 20);
  ASSERT_EQ(bare.exit_code, 0) << bare.err;
  EXPECT_EQ(dir_.Read("h.ft"), dir_.Read("b.ft"));
  EXPECT_GT(dir_.Read("h.ft").size(), 1000u);
}

}  // namespace
}  // namespace tivro::testing
