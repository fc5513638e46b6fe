// TIVROSHELL in a real graphics window on a virtual X screen (run by CTest
// through tests/run_with_xvfb.sh); without a display it has nothing to test.
// Kept apart from the library's sources, which the folder's glob collects.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "fitting/fit_test_fixture.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

TEST(TivroShellWindow, FitsAndDrawsInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under Xvfb)";
  TempDir dir;
  for (const char* t : {"ampcu01.dat", "phacu01.dat", "larch_cu1.chi"}) {
    dir.Write(t, ReadWholeFile(SourcePath(std::string("fitting/testdata/") + t)));
  }
  ParamDraft f;
  f.max_iterations = 100;
  f.line3 = "3.0 16.0 0.05 2 2 0";
  ShellRows s = FixedShell(0, 0, 0, 0);
  s[0] = {10, 1, 30, 1e-6};
  s[1] = {2.55, 2.3, 2.8, 1e-7};
  s[2] = {0.005, 0, 0.03, 1e-8};
  s[3] = {0, -15, 15, 1e-6};
  f.shells = {s};
  f.amplitude_line = "ampcu01.dat";
  f.phase_line = "phacu01.dat";
  f.spectrum = "larch_cu1.chi";
  dir.Write("cu.par", ParamFileText(f));
  // A second run of 2 iterations redraws the window before the end.
  const RunResult run = RunProgram(ProgramPath("tivroshell"), {}, "cu.par\n1.1\nY2\nNY", dir.path(),
                                   60, /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  EXPECT_TRUE(dir.Exists("report.txt"));
  EXPECT_TRUE(dir.Exists("correl.asc"));
}

}  // namespace
}  // namespace tivro::testing
