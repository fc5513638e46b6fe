// TIVRODIST in a real graphics window on a virtual X screen (run by CTest
// through tests/run_with_xvfb.sh); without a display it has nothing to test.
// Kept apart from the library's sources, which the folder's glob collects.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"
#include "rdf/rdf_test_fixture.h"

namespace tivro::testing {
namespace {

TEST(TivroDistWindow, IteratesAndDrawsInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under Xvfb)";
  TempDir dir;
  for (const char* t : {"ampcu01.dat", "phacu01.dat", "zero_phase.dat"}) {
    dir.Write(t, ReadWholeFile(SourcePath(std::string("rdf/testdata/") + t)));
  }
  const std::string amp = dir.Read("ampcu01.dat"), pha = dir.Read("phacu01.dat");
  dir.Write("exp.chi", GaussianShellText(TableSpline(amp), TableSpline(pha), 12, 2.55, 0.004, 3, 16));
  RdfSpec s;
  s.max_iterations = 50;
  s.absorber = "zero_phase.dat";
  s.amplitudes = "ampcu01.dat";
  s.phases = "phacu01.dat";
  dir.Write("cu.inp", RdfParamText(s));
  // A second run of 5 iterations redraws the open window before the end.
  const RunResult run = RunProgram(ProgramPath("tivrodist"), {}, "cu.inp\nNNY5\nN", dir.path(), 60,
                                   /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Iteration # 55"), std::string::npos);
  for (const char* f : {"fit.chi", "report.txt", "rdf.txt", "residual.txt"}) EXPECT_TRUE(dir.Exists(f)) << f;
}

}  // namespace
}  // namespace tivro::testing
