// tivroconvert as a user runs it: keystrokes piped in, files on disk.
#include <string>

#include <gtest/gtest.h>

#include "converter/converter_test_fixture.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

TEST(TivroconvertRun, ArbitraryFileOnDiskAndAWordInAColumn) {
  TempDir dir;
  dir.Write("cu.xmu", Fixture("cu.xmu"));
  // The piped keys are source 0, the file name, then the answers that source asks for, ending with
  // the output name "cu"; the result is cu.txt.
  const RunResult ok = RunProgram(ProgramPath("tivroconvert"), {}, "0\ncu.xmu\n0\n2\n2\n1\n2\ncu\n", dir.path());
  EXPECT_EQ(ok.exit_code, 0) << ok.err;
  const auto got = ReadWritten(dir.Read("cu.txt"));
  ASSERT_EQ(got.size(), 612u);
  EXPECT_DOUBLE_EQ(got.front().e, 8786.204);
  EXPECT_DOUBLE_EQ(got.front().y, 1.013661);

  dir.Write("bad.dat", "8000 100 50 25\n8010 100 5O 25\n");
  const RunResult bad = RunProgram(ProgramPath("tivroconvert"), {}, "6\nbad.dat\nbad\n", dir.path());
  // The second line of bad.dat holds "5O", a letter in place of a digit; source 6 stops there with
  // a message naming the file and line, and no output is written.
  EXPECT_EQ(bad.exit_code, 106);
  EXPECT_NE(bad.err.find("invalid number \"5O\" in file " + dir.Path("bad.dat") + ", line 2"), std::string::npos)
      << bad.err;
  EXPECT_FALSE(dir.Exists("bad.txt"));

  const RunResult ended = RunProgram(ProgramPath("tivroconvert"), {}, "6\n", dir.path());
  // Only the menu key is piped, so the run ends at the filename prompt when the keystrokes run
  // out.
  EXPECT_EQ(ended.exit_code, 111);
}

}  // namespace
}  // namespace tivro::testing
