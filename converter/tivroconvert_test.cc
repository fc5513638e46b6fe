// The program's shell: the title box, the menu, the file choice.
#include "converter/tivroconvert.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "converter/converter_test_fixture.h"
#include "platform/exit_codes.h"
#include "shared/console_dialogue.h"

namespace tivro {
namespace {

using testing::ConvertRun;

TEST(ConvertStart, BoxOf62AndTheMenu) {
  const std::vector<std::string> box = ConvertTitleLines();
  // Ten lines: a star row, the eight given rows between borders, and a star row; every line is
  // exactly 62 characters.
  ASSERT_EQ(box.size(), 10u);
  EXPECT_EQ(box[0], std::string(62, '*'));
  EXPECT_EQ(box[2], "**                       TIVROCONVERT                       **");
  EXPECT_EQ(box[4], "**                       Version 6.3                        **");
  EXPECT_EQ(box[9], std::string(62, '*'));
  for (const std::string& line : box) EXPECT_EQ(line.size(), 62u);
  const std::vector<std::string> menu = ConvertMenuLines();
  ASSERT_EQ(menu.size(), 20u);
  EXPECT_EQ(menu[1], "    0. Arbitrary ASCII file ");
  EXPECT_EQ(menu[19], "   18. DESY C fluorescence (Hasylab, Hamburg)");
}

TEST(ConvertStart, BoxTwoEmptyLinesThenTheMenuInWhite) {
  // With no keystrokes, the run stops at the menu prompt with kExitEndOfInput, after exactly one
  // screen clear.
  ConvertRun run("");
  const auto exit = run.Go();
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitEndOfInput);
  EXPECT_EQ(run.con.Clears(), 1);
  std::string expected;
  for (const std::string& line : ConvertTitleLines()) expected += line + "\n";
  expected += "\n\n Choose the source of your data: \n    0. Arbitrary ASCII file \n";
  EXPECT_EQ(run.con.Transcript().substr(0, expected.size()), expected);
  // The menu scrolled the box away; its last line is white.
  EXPECT_EQ(run.con.Row(23).substr(0, 8), "   18. D");
  EXPECT_EQ(run.con.At(4, 23).fg, kWhite);
}

TEST(ConvertMenu, OutOfRangeNumbersAreReadAgainSilently) {
  // 19 and -1 lie outside 0..18 and are read again; 7 picks GILDA fluorescence.
  ConvertRun run("19\n-1\n7\ng.dat\nout\n");
  run.files.Add("g.dat", "8000 100 50 25\n");
  ASSERT_FALSE(run.Go().has_value());
  const std::string& t = run.con.Transcript();
  EXPECT_NE(t.find("   18. DESY C fluorescence (Hasylab, Hamburg)\n19\n-1\n7\n\nEnter filename: "), std::string::npos)
      << t;
  // The heading appears once, so refused numbers do not redraw the menu.
  EXPECT_EQ(t.find(" Choose the source"), t.rfind(" Choose the source"));
  // GILDA fluorescence: If/I0.
  EXPECT_EQ(run.Out("out.txt"), " 2.500000000000000E-001  8.000000000000000E+003\n");
}

TEST(ConvertFile, EscInThePickerSaysFileNotFoundAndAsksAgain) {
  // The keys before g.dat give no usable file; a cancelled picker leads to the same "File not
  // found" message as a missing name.
  ConvertRun run("6\n\n\x1bg.dat\nout\n");
  run.files.Add("g.dat", "8000 100 50 25\n");
  ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
  const std::string& t = run.con.Transcript();
  EXPECT_NE(t.find(" File not found !!! \n\nEnter filename: g.dat\n"), std::string::npos) << t;
  EXPECT_TRUE(run.files.Has("out.txt"));
}

TEST(ConvertFile, OneRunConvertsOneFile) {
  // The second set of answers is never read: after one conversion the program returns.
  ConvertRun run("6\ng.dat\nout\n7\ng.dat\nsecond\n");
  run.files.Add("g.dat", "8000 100 50 25\n");
  ASSERT_FALSE(run.Go().has_value());
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_TRUE(run.files.Has("out.txt"));
  EXPECT_FALSE(run.files.Has("second.txt"));
}

}  // namespace
}  // namespace tivro
