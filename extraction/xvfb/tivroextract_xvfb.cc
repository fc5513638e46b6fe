// TIVROEXTRACT in a real graphics window: a whole interactive run on the Cu
// foil spectrum, with a glitch session whose arrow keys and space bar come
// from the terminal.  Run by CTest on a virtual X screen; without a display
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

TEST(TivroExtractWindow, AWholeRunDrawsInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run on a virtual X screen)";
  if (!std::ifstream("/usr/share/doc/ifeffit/examples/data/cu.xmu")) GTEST_SKIP() << "ifeffit-doc missing";
  TempDir dir;
  dir.Write("cu.txt", SwappedColumns(MeasuredFile("cu.xmu")));
  // ... STEP #3 answers Y to the glitch question: Ctrl+Right, four markers
  // a few points apart, spline; then N.
  const std::string glitch = "y\x1b[1;5C \x1b[C\x1b[C \x1b[C\x1b[C \x1b[C\x1b[C 1\nn";
  const std::string script = "cu.txt\n8900\nn8982.61\n9000\n10000\n3\nn0\n16\n2\n2\nn" + glitch +
                             "5000\nnnn2\n2\ncu.chi\nn";
  const RunResult run = RunProgram(ProgramPath("tivroextract"), {}, script, dir.path(), 30,
                                   /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("use space key to set a marker"), std::string::npos);
  EXPECT_TRUE(dir.Exists("cu.chi"));
  EXPECT_TRUE(dir.Exists("tivroextract.dat"));
}

}  // namespace
}  // namespace tivro::testing
