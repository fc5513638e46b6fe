// TIVROEDGE in a real graphics window: a whole interactive run on the Cu
// foil spectrum whose cursor display is driven by arrow keys (with and
// without Ctrl) from the terminal.  Run by CTest on a virtual X screen;
// without a display it has nothing to test.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

TEST(TivroEdgeWindow, TheCursorMovesByKeysInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run on a virtual X screen)";
  std::ifstream in("/usr/share/doc/ifeffit/examples/data/cu.xmu");
  if (!in) GTEST_SKIP() << "ifeffit-doc missing";
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string e, mu;
    f >> e >> mu;
    text += mu + " " + e + "\n";
  }
  TempDir dir;
  dir.Write("cu.txt", text);
  // The measured grid of 8950..9050 eV (155 points); the cursor starts at
  // the steepest point and goes 20 right, then one left.
  const std::string script = "cu.txt\n8970\nn8977.35\nn8990\n3\nn8950\n9050\nn0\n"
                             "\x1b[1;5C\x1b[D\rx.txt\nd1.txt\nd2.txt\n";
  const RunResult run = RunProgram(ProgramPath("tivroedge"), {}, script, dir.path(), 30, /*keep_display=*/true);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("off-screen"), std::string::npos) << run.err;
  const auto at = run.out.find("Last cursor position was ");
  ASSERT_NE(at, std::string::npos) << run.out;
  const double u = std::stod(run.out.substr(at + 25, 10));
  // Measured points near the edge lie about 0.48 eV apart, farther above
  // it: 19 points right of 8977.58 eV is well above 8985 eV.
  EXPECT_GT(u, 8985);
  EXPECT_TRUE(dir.Exists("x.txt") && dir.Exists("d2.txt") && dir.Exists("tivroedge.dat"));
}

}  // namespace
}  // namespace tivro::testing
