// The operations in the built program, driven through a pipe on measured
// copper spectra: a chain of options whose results are saved and read
// back, and the ratio method on the Cu foil at 10 K and 150 K against
// one-shell fits of the same filtered signals.
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

struct Columns {
  std::vector<double> a, b;  // first and second number of each data line
};

Columns Read2(const std::string& text) {
  Columns c;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    std::istringstream l(line);
    double a = 0, b = 0;
    if (l >> a >> b) {
      c.a.push_back(a);
      c.b.push_back(b);
    }
  }
  return c;
}

// The number after `label` in `text` (NaN when absent).
double After(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

class GraphOpsRun : public ::testing::Test {
 protected:
  GraphOpsRun() {
    for (const char* name : {"cu.xmu", "cu10k.chi"}) {
      dir_.Write(name, ReadWholeFile(SourcePath(std::string("plotting/testdata/") + name)));
    }
  }
  RunResult Graph(const std::string& keys, const std::vector<std::string>& args = {}) {
    return RunProgram(ProgramPath("tivrograph"), args, "x" + keys + "0\n", dir_.path());
  }
  TempDir dir_;
};

TEST_F(GraphOpsRun, AChainOfOperationsOnMeasuredSpectraIsSaved) {
  const std::string keys =
      "1\n1\ncu10k.chi\n2"           // chi(k), k first
      "1\n5\ncu.xmu\n2"              // mu(E)
      "10\n1\n2\n"                   // chi k^2
      "21\n1\n2\n1\n"                // seven-point smoothing into 2
      "24\n2\n3\n"                   // its derivative into 3
      "30\n1\n4\n3\n"                // de-noised into 4
      "13\n1\n1\n"                   // ln of chi k^2: refused (negative values)
      "10\n3\n0.5\n"                 // x^0.5 of a derivative at k >= 0: fine
      "16\n5\n1\n8800\n"             // E -> k: the energies below E0 refused
      "16\n5\n1\n8786.204\n"         // E -> k from the first energy
      "16\n5\n2\n8786.204\n"         // and back
      "20\n2\n3 14\nk"               // integral, a key
      "4\n2\nsmooth.dat\n"
      "4\n3\nderiv.dat\n"
      "4\n4\ndenoised.dat\n"
      "4\n5\nmu_back.dat\n"
      "4\n1\nchik2.dat\n";
  const RunResult r = Graph(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("has no logarithm. Nothing in memory was changed."), std::string::npos);
  EXPECT_NE(r.out.find("Integral= "), std::string::npos);
  EXPECT_NE(r.out.find("lies below E0"), std::string::npos);

  const Columns chi = Read2(dir_.Read("cu10k.chi"));  // k, chi
  const Columns chik2 = Read2(dir_.Read("chik2.dat"));  // y, x
  ASSERT_EQ(chik2.a.size(), chi.a.size());
  for (std::size_t i = 0; i < chi.a.size(); ++i) {
    EXPECT_NEAR(chik2.b[i], chi.a[i], 1e-8 * (1 + chi.a[i]));
    EXPECT_NEAR(chik2.a[i], chi.b[i] * chi.a[i] * chi.a[i], 1e-8 * (1 + std::fabs(chik2.a[i])));
  }
  EXPECT_EQ(Read2(dir_.Read("smooth.dat")).a.size(), chi.a.size());
  EXPECT_EQ(Read2(dir_.Read("deriv.dat")).a.size(), chi.a.size());
  const std::size_t denoised = Read2(dir_.Read("denoised.dat")).a.size();
  EXPECT_LE(denoised, chi.a.size());
  EXPECT_GT(denoised, chi.a.size() * 9 / 10);  // a measured chi: few points stand out by 3 sigma

  // mu(E) to k and back: the energies as loaded, to the 9 digits written.
  const Columns mu = Read2(dir_.Read("cu.xmu"));  // E, mu
  const Columns back = Read2(dir_.Read("mu_back.dat"));  // mu, E
  ASSERT_EQ(back.a.size(), mu.a.size());
  for (std::size_t i = 0; i < mu.a.size(); ++i) {
    EXPECT_NEAR(back.b[i], mu.a[i], 1e-8 * mu.a[i]) << i;
    EXPECT_NEAR(back.a[i], mu.b[i], 1e-8 * (1 + std::fabs(mu.b[i]))) << i;
  }
}

// ifeffit's Cu foil at 10 K and 150 K: first shell back-transformed by
// TIVROFOURIER (R 1.8-2.9 A), amplitude and phase compared by options 5
// and 6 over k 3-14, against TIVROSHELL's one-shell fits of the same
// filtered signals.
TEST_F(GraphOpsRun, RatioMethodOnCopperAt10And150K) {
  for (int t : {10, 150}) {
    const std::string source = "/usr/share/doc/ifeffit/examples/data/cu" + std::to_string(t) + "k.chi";
    if (!std::ifstream(source)) GTEST_SKIP() << "ifeffit-doc is not installed";
    const Columns c = Read2(ReadWholeFile(source));
    std::string swapped;
    for (std::size_t i = 0; i < c.a.size(); ++i) swapped += " " + std::to_string(c.b[i]) + " " + std::to_string(c.a[i]) + "\n";
    const std::string T = std::to_string(t);
    dir_.Write("cu" + T + ".chi", swapped);
    const RunResult f = RunProgram(ProgramPath("tivrofourier"), {},
                                   "0\n3\n1\n2\ncu" + T + ".chi\n3\n14\nn0.05\n0\n6\n0.02\ncu" + T + ".ft\nn"
                                   "1\n0\n2\ncu" + T + ".ft\n1.8\n2.9\n0.1\nn3\n14\n0.05\nf" + T + ".chi\nnf" + T +
                                       ".amp\nnf" + T + ".pha\nn2\n",
                                   dir_.path());
    ASSERT_EQ(f.exit_code, 0) << f.out << f.err;
    std::string par = ReadWholeFile(SourcePath("fitting/example/cu_first_shell.par"));
    par = std::regex_replace(par, std::regex("3\\.0 16\\.0 0\\.05"), "3.0 14.0 0.05");
    par = std::regex_replace(par, std::regex("\nf\\.chi\n"), "\nf" + T + ".chi\n");
    par = std::regex_replace(par, std::regex("cu_report"), "rep" + T);
    dir_.Write("p" + T + ".par", par);
    for (const char* table : {"ampcu01.dat", "phacu01.dat"}) {
      dir_.Write(table, ReadWholeFile(SourcePath(std::string("fitting/testdata/") + table)));
    }
    const RunResult s = RunProgram(ProgramPath("tivroshell"), {}, "p" + T + ".par\n1.1\nN\nY\n", dir_.path());
    ASSERT_EQ(s.exit_code, 0) << s.out << s.err;
  }
  const std::string rep10 = dir_.Read("rep10.txt"), rep150 = dir_.Read("rep150.txt");
  const double fit_ds2 = After(rep150, "DW^2   (A^2) =") - After(rep10, "DW^2   (A^2) =");
  const double fit_dr = After(rep150, "Distance (A) =") - After(rep10, "Distance (A) =");
  dir_.Write("list.txt", "f10.amp\nf150.amp\nf10.pha\nf150.pha\n");
  const RunResult g = Graph("5\n1\n2\n3 14\nkk6\n3\n4\n3 14\nkk", {"L:list.txt"});
  ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  const double ds2 = After(g.out, "delta C2 = Sigma2^2-Sigma1^2=");
  const double dr = After(g.out, "delta C1 = R2-R1 =");
  // Measured on this machine: ratio 0.00142 A^2 and 0.00104 A, fits
  // 0.00138 A^2 and 0.00072 A.
  EXPECT_GT(ds2, 0.0008);  // the warmer foil is more disordered
  EXPECT_LT(ds2, 0.0025);
  EXPECT_NEAR(ds2, fit_ds2, 0.0005);
  EXPECT_NEAR(dr, fit_dr, 0.003);
  EXPECT_NEAR(fit_ds2, 0.0014, 0.0003);
}

}  // namespace
}  // namespace tivro::testing
