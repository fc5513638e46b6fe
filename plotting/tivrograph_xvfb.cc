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

}  // namespace
}  // namespace tivro::testing
