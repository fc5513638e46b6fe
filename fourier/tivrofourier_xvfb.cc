// TIVROFOURIER's passes in a real graphics window.  Run by CTest under
// tests/run_with_xvfb.sh (a virtual X screen of its own); without a display
// it has nothing to test.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/measured_data.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

TEST(TivroFourierWindow, PassesDrawInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under tests/run_with_xvfb.sh)";
  TempDir dir;
  dir.Write("cu.chi", SwappedColumns(MeasuredFile("cu10k.chi")));
  const std::string script =
      "0\n0\n2\ncu.chi\n3\n14\nn0.05\n0\n6\n0.02\ncu.ft\nn"
      "1\n0\n2\ncu.ft\n1.6\n2.9\n0.1\ny1.5\n3.0\n0.1\nn3\n14\n0.05\nf.chi\nnf.amp\nnf.pha\nn2\n";
  const RunResult run = RunProgram(ProgramPath("tivrofourier"), {}, script, dir.path(), 30,
                                   /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  EXPECT_TRUE(dir.Exists("f.pha"));
}

}  // namespace
}  // namespace tivro::testing
