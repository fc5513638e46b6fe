// TIVROSHELL run as a user's pipe runs it: the chain from measured copper
// chi(k) through tivrofourier's back transform of the first shell to the
// fit, and the ways a run ends early.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/exit_codes.h"
#include "platform/testing/measured_data.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"
#include "shared/number_format.h"

namespace tivro::testing {
namespace {

const char kCu10k[] = "/usr/share/doc/ifeffit/examples/data/cu10k.chi";

std::string ParameterFile(const std::string& spectrum) {
  return "1\n400\n3.0 16.0 0.05 2 2 0\n\n0 0 0 0\n"
         "10\n1\n30\n1e-6\n2.55\n2.3\n2.8\n1e-7\n0.005\n0\n0.03\n1e-8\n0\n-15\n15\n1e-6\n"
         "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"
         "ampcu01.dat\nphacu01.dat\n" + spectrum + "\nfit.chi\nreport.txt\nrdf.txt\n";
}

// The value and error of a report line "label value \xF1 error".
std::pair<double, double> ValueAndError(const std::string& report, const std::string& label) {
  const std::size_t p = report.find(label);
  if (p == std::string::npos) return {NAN, NAN};
  const std::size_t pm = report.find('\xF1', p);
  return {std::stod(report.substr(p + label.size(), pm - p - label.size())), std::stod(report.substr(pm + 1))};
}

class TivroShellRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"ampcu01.dat", "phacu01.dat"}) {
      dir_.Write(t, ReadWholeFile(SourcePath(std::string("fitting/testdata/") + t)));
    }
  }
  TempDir dir_;
};

TEST_F(TivroShellRun, MeasuredCopperFirstShellAgreesWithTheEstablishedFit) {
  if (!std::ifstream(kCu10k)) GTEST_SKIP() << "ifeffit-doc is not installed";
  dir_.Write("cu.chi", SwappedColumns(kCu10k));
  // FT of chi k^2 with a Hamming window of width 1 over k 2..17, R 0..6;
  // BFT of R 1.8..2.9 back onto k 2..17: the filtered, unweighted chi.
  const std::string fourier =
      "0\n3\n1\n2\ncu.chi\n2\n17\nn0.05\n0\n6\n0.02\ncu.ft\nn"
      "1\n0\n2\ncu.ft\n1.8\n2.9\n0.1\nn2\n17\n0.05\nf.chi\nnf.amp\nnf.pha\nn2\n";
  const RunResult ft = RunProgram(ProgramPath("tivrofourier"), {}, fourier, dir_.path());
  ASSERT_EQ(ft.exit_code, 0) << ft.err;
  dir_.Write("cu.par", ParameterFile("f.chi"));
  const RunResult run = RunProgram(ProgramPath("tivroshell"), {}, "cu.par\n1.1\nN\nY\n", dir_.path());
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string report = dir_.Read("report.txt");
  const auto [S, dS] = ValueAndError(report, "   Amplitude    = ");
  const auto [R, dR] = ValueAndError(report, "   Distance (A) = ");
  const auto [s2, ds2] = ValueAndError(report, "   DW^2   (A^2) = ");
  // xraylarch on the same filtered shell in k-space: R = 2.549 +- 0.004,
  // sigma^2 = 0.0034 +- 0.0004, S0^2 = 0.88 +- 0.06.  The suite's model
  // puts S about 3 % low, R 0.003 A short and sigma^2 0.00007 low on
  // larch's own chi (the test above); corrected by those, the results
  // must lie within larch's errors.
  EXPECT_NEAR(S / 12 / 0.967, 0.88, 0.06);
  EXPECT_NEAR(R + 0.003, 2.549, 0.004);
  EXPECT_NEAR(s2 + 0.00007, 0.0034, 0.0004);
  // The suite's errors assume every grid point independent: scaled to the
  // 9 independent points of k 3..16, R 1.8..2.9 they are of larch's size.
  const double scale = std::sqrt(261.0 / 9.0);
  EXPECT_NEAR(dR * scale, 0.004, 0.003);
  EXPECT_NEAR(ds2 * scale, 0.0004, 0.0003);
  EXPECT_GT(dS, 0);
  for (const char* name : {"fit.chi", "rdf.txt", "residual.txt", "ft_exp.txt", "ft_calc.txt",
                           "covar.dat", "correl.dat", "correl.asc"}) {
    EXPECT_TRUE(dir_.Exists(name)) << name;
  }
}

TEST_F(TivroShellRun, EarlyEndsHaveTheirCodes) {
  dir_.Write("exp.chi", "0.1 3.0\n0.2 8.0\n0.1 16.0\n");
  dir_.Write("cu.par", ParameterFile("exp.chi"));
  // The Nyquist refusal: 4 free parameters, round(26*0.3/pi) = 2.
  RunResult r = RunProgram(ProgramPath("tivroshell"), {}, "cu.par\n0.3\nx", dir_.path());
  EXPECT_EQ(r.exit_code, kExitBadData) << r.err;
  EXPECT_NE(r.out.find("> PRESS ANY KEY TO CONTINUE <"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("ft_exp.txt"));
  // End of input while a key is awaited.
  r = RunProgram(ProgramPath("tivroshell"), {}, "cu.par\n0.3\n", dir_.path());
  EXPECT_EQ(r.exit_code, kExitEndOfInput);
  // A typo in dR at the keyboard.
  r = RunProgram(ProgramPath("tivroshell"), {}, "cu.par\n1,1\n", dir_.path());
  EXPECT_NE(r.exit_code, 0);
  // No parameter file chosen: a name that is no file opens the list, Esc
  // leaves it with nothing to fit.
  r = RunProgram(ProgramPath("tivroshell"), {}, "nothere\n\x1b", dir_.path());
  EXPECT_EQ(r.exit_code, kExitFileNotFound) << r.out;
  EXPECT_NE(r.err.find("no parameter file was chosen"), std::string::npos) << r.err;
  // A word in the parameter file: one line on stderr naming file and line.
  std::string bad = ParameterFile("exp.chi");
  bad.replace(bad.find("2.55\n"), 4, "2.5x");
  dir_.Write("bad.par", bad);
  r = RunProgram(ProgramPath("tivroshell"), {}, "bad.par\n1.1\n", dir_.path());
  EXPECT_EQ(r.exit_code, kExitBadNumber);
  EXPECT_NE(r.err.find("bad.par, line 10: \"2.5x\" is not a number"), std::string::npos) << r.err;
  EXPECT_FALSE(dir_.Exists("ft_exp.txt"));
}

}  // namespace
}  // namespace tivro::testing
