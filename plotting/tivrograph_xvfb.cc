// TIVROGRAPH in a real graphics window.  Run by CTest on a virtual X
// screen (tests/run_with_xvfb.sh); without a display it has nothing to test.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

TEST(TivroGraphWindow, SessionDrawsInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run on a virtual X screen)";
  TempDir dir;
  for (const char* name : {"cu.xmu", "cu10k.chi", "cu10k.ft"}) {
    dir.Write(name, ReadWholeFile(SourcePath(std::string("plotting/testdata/") + name)));
  }
  const std::string script =
      "x1\n1\ncu.xmu\n2" "1\n2\ncu10k.chi\n2" "1\n3\ncu10k.ft\n0"
      "3\nL1\x1b[B\rC\x1b[C\x1b[A P2cu\rQ0\n";
  const RunResult run = RunProgram(ProgramPath("tivrograph"), {}, script, dir.path(), 30,
                                   /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("PostScript file written: cu.ps"), std::string::npos);
  EXPECT_TRUE(dir.Exists("cu.ps"));
}

// Operations that draw (the ratio plot) and wait for keys, in the window.
TEST(TivroGraphWindow, OperationsRunInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run on a virtual X screen)";
  TempDir dir;
  for (const char* name : {"cu.xmu", "cu10k.chi"}) {
    dir.Write(name, ReadWholeFile(SourcePath(std::string("plotting/testdata/") + name)));
  }
  const std::string script =
      "x1\n1\ncu10k.chi\n2" "1\n5\ncu.xmu\n2" "1\n6\ncu.xmu\n2"
      "9\n6\n2 0\n"              // mu doubled
      "5\n5\n6\n9000 9500\nkk"  // the ratio plot, then the results
      "21\n1\n2\n1\n" "24\n2\n3\n" "27\n1\n4\n1\n0.1\n" "22\n1\n2\nk"
      "3\nQ0\n";
  const RunResult run = RunProgram(ProgramPath("tivrograph"), {}, script, dir.path(), 30,
                                   /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  // ln 2 over every energy, no slope.
  EXPECT_NE(run.out.find("delta C0 =  6.93147E-001."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Summa[(Y1-Y2)^2] = "), std::string::npos);
}

}  // namespace
}  // namespace tivro::testing
