// TIVROGRAPH run as a user's pipe runs it, on measured copper data.
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

// Data lines of a text file: not blank, not starting with '#'.
int DataLines(const std::string& text) {
  // Counts lines the way the column readers skip them, and also treats a line holding only a CR as
  // blank; unlike TextLines, it does not stop at a Ctrl+Z byte.
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    const auto a = line.find_first_not_of(" \t\r");
    if (a != std::string::npos && line[a] != '#') ++n;
  }
  return n;
}

class TivroGraphRunTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary directory holding copies of the three measured files, so the
  // program finds them by bare name.
  TivroGraphRunTest() {
    for (const char* name : {"cu.xmu", "cu10k.chi", "cu10k.ft"}) {
      dir_.Write(name, ReadWholeFile(SourcePath(std::string("plotting/testdata/") + name)));
    }
  }
  RunResult Run(const std::string& keys, const std::vector<std::string>& args = {}) {
    // keys go to the program's standard input, and dir_ is its working directory.
    return RunProgram(ProgramPath("tivrograph"), args, keys, dir_.path());
  }
  TempDir dir_;
};

TEST_F(TivroGraphRunTest, ScriptedSessionLoadsPlotsPrintsAndQuits) {
  const std::string keys =
      "x"                          // the banner
      "1\n1\ncu.xmu\n2"            // mu(E), energy first
      "1\n2\ncu10k.chi\n2"         // chi(k), k first
      "1\n3\ncu10k.ft\n0"          // TIVROFOURIER's transform: slots 3 and 4
      "3\n"                        // plot
      "L1\x1b[B\x1b[B\r"           // legend, moved down, left on the picture
      "C\x1b[C\x1b[C "             // cursor
      "Z"                          // zero line
      "P2cu\r"                     // colour PostScript
      "Q0\n";
  const RunResult r = Run(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The counts come from the copies in the directory, so the expected lengths follow whatever the
  // data files hold, and each load must keep every data line.
  const int mu = DataLines(dir_.Read("cu.xmu"));
  const int chi = DataLines(dir_.Read("cu10k.chi"));
  const int ft = DataLines(dir_.Read("cu10k.ft"));
  // Stops an empty or damaged copy from passing the length checks trivially.
  EXPECT_GT(mu, 500);
  EXPECT_NE(r.out.find("Length of spectrum= " + std::to_string(mu) + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("Length of spectrum= " + std::to_string(chi) + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("Length of spectrum= " + std::to_string(ft) + "\n"), std::string::npos);
  // The transform loaded into memory 3 fills 3 with the modulus and 4 with the imaginary part.
  EXPECT_NE(r.out.find(" 3 - Mod cu10k.ft"), std::string::npos);
  EXPECT_NE(r.out.find(" 4 - Im cu10k.ft"), std::string::npos);
  EXPECT_NE(r.out.find("PostScript file written: cu.ps\n"), std::string::npos);
  const std::string ps = dir_.Read("cu.ps");
  ASSERT_FALSE(ps.empty());
  // The file must end with the last stroke, showpage and the trailer.
  EXPECT_NE(ps.find(".5 setlinewidth stroke\nshowpage\n%%Trailer\n"), std::string::npos);
  // The Ghostscript conversion runs only where gs is installed, and it must succeed without
  // printing anything.
  if (std::system("gs --version >/dev/null 2>&1") == 0) {
    const std::string cmd = "cd '" + dir_.path() +
                            "' && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile=cu.pdf cu.ps "
                            ">gs.out 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << dir_.Read("gs.out");
    EXPECT_EQ(dir_.Read("gs.out"), "");
    EXPECT_EQ(dir_.Read("cu.pdf").substr(0, 5), "%PDF-");
  }
}

TEST_F(TivroGraphRunTest, CommandLineAndEndOfInput) {
  dir_.Write("list.txt", "cu.xmu\ncu10k.chi\n");
  // "L:" names a list of files to load into successive memories from 1.
  RunResult r = Run("x0\n", {"L:list.txt"});
  EXPECT_EQ(r.exit_code, 0) << r.err;  // read as type 1, comment lines skipped
  EXPECT_NE(r.out.find("         AutoLoad Procedure :  Done.\n"), std::string::npos);
  EXPECT_NE(r.out.find(" 1 - cu.xmu"), std::string::npos);
  EXPECT_NE(r.out.find(" 2 - cu10k.chi"), std::string::npos);
  // A bare file name is not an accepted argument.
  r = Run("x0\n", {"list.txt"});
  EXPECT_EQ(r.exit_code, kExitCommandLine);
  EXPECT_NE(r.out.find("Error In ComLine\n"), std::string::npos);
  EXPECT_NE(r.err.find("list.txt"), std::string::npos);
  // The keys run out inside a dialogue, which ends the program with kExitEndOfInput.
  r = Run("x3\nS1\r");
  EXPECT_EQ(r.exit_code, kExitEndOfInput);
}

}  // namespace
}  // namespace tivro::testing
