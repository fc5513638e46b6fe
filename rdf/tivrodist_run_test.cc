// The built program driven through a pipe, as a user's script drives it:
// exit codes, one line on standard error, and no file left behind.
#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"
#include "rdf/rdf_test_fixture.h"

namespace tivro::testing {
namespace {

// Copies the Cu tables into a temporary directory and writes a 12-atom shell at 2.55 Å as exp.chi.
// The spec uses bare file names, which resolve because the program runs in that directory.
class TivroDistRun : public ::testing::Test {
 protected:
  TivroDistRun() {
    for (const char* t : {"ampcu01.dat", "phacu01.dat", "zero_phase.dat"}) {
      dir_.Write(t, ReadWholeFile(SourcePath(std::string("rdf/testdata/") + t)));
    }
    dir_.Write("exp.chi", GaussianShellText(TableSpline(dir_.Read("ampcu01.dat")),
                                            TableSpline(dir_.Read("phacu01.dat")), 12, 2.55, 0.004, 3, 16));
    spec_.max_iterations = 20;
    spec_.absorber = "zero_phase.dat";
    spec_.amplitudes = "ampcu01.dat";
    spec_.phases = "phacu01.dat";
  }
  // cu.inp is rewritten from spec_ on every call, so edits to spec_ take effect. The leading
  // "cu.inp\n" answers the parameter-file picker.
  RunResult Run(const std::string& answers) {
    dir_.Write("cu.inp", RdfParamText(spec_));
    return RunProgram(ProgramPath("tivrodist"), {}, "cu.inp\n" + answers, dir_.path());
  }
  TempDir dir_;
  RdfSpec spec_;
};

TEST_F(TivroDistRun, PipedRunWritesItsFilesAndEndsWithZero) {
  // The answers mean no start file, keep the recommended point count, and do not continue after
  // the 20 iterations.
  const RunResult r = Run("NNN");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* f : {"fit.chi", "report.txt", "rdf.txt", "residual.txt"}) {
    EXPECT_TRUE(dir_.Exists(f)) << f;
    EXPECT_NE(r.out.find(std::string("File written: ") + f), std::string::npos) << f;
  }
}

TEST_F(TivroDistRun, FailuresEndWithOneLineAndACode) {
  const struct {
    const char* what;
    std::string absorber, line2, answers;
    int code;
  } cases[] = {
      {"missing absorber", "none.dat", spec_.line2, "NN", kExitFileNotFound},
      {"R from 0", spec_.absorber, "3.0 16.0 0.05 2 2 2 0.0 3.0", "NN", kExitBadData},
      {"end of input at a question", spec_.absorber, spec_.line2, "N", kExitEndOfInput},
  };
  for (const auto& c : cases) {
    // spec_ is changed in place and never restored, so every case sets both fields it can vary.
    spec_.absorber = c.absorber;
    spec_.line2 = c.line2;
    const RunResult r = Run(c.answers);
    EXPECT_EQ(r.exit_code, c.code) << c.what << ": " << r.err;
    // One line about the failure (the no-display notice may precede it).
    const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
    // End of input is recognised by its message text; the other cases must name the parameter
    // file.
    EXPECT_NE(last.find(c.code == kExitEndOfInput ? "nd of input" : "cu.inp"), std::string::npos)
        << c.what << ": " << r.err;
    EXPECT_FALSE(dir_.Exists("rdf.txt")) << c.what;
    EXPECT_FALSE(dir_.Exists("fit.chi")) << c.what;
  }
}

}  // namespace
}  // namespace tivro::testing
