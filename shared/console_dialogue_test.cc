#include "shared/console_dialogue.h"

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

TEST(TitleBox, CentresTextBetweenDoubleAsterisks) {
  const auto lines = TitleBoxLines(62, {"", "TIVROFOURIER", "Version 7.5"});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::string(62, '*'));
  EXPECT_EQ(lines[1], "**" + std::string(58, ' ') + "**");
  EXPECT_EQ(lines[2], "**" + std::string(23, ' ') + "TIVROFOURIER" + std::string(23, ' ') + "**");
  // 58 - 11 = 47: the odd blank goes to the right.
  EXPECT_EQ(lines[3], "**" + std::string(23, ' ') + "Version 7.5" + std::string(24, ' ') + "**");
  for (const auto& line : lines) EXPECT_EQ(line.size(), 62u);
}

TEST(TitleBox, StartScreenLayoutAndColours) {
  FakeConsole con;
  ShowTitleScreen(con, 64, "TIVROSHELL", {"Fitting"}, "1.0");
  EXPECT_EQ(con.Clears(), 1);
  EXPECT_EQ(con.At(1, 1).fg, kYellow);
  EXPECT_NE(con.Row(3).find("TIVROSHELL"), std::string::npos);
  EXPECT_NE(con.Row(4).find("Fitting"), std::string::npos);
  EXPECT_NE(con.Row(6).find("Version 1.0"), std::string::npos);
  EXPECT_NE(con.Row(8).find(kCreditLine1), std::string::npos);
  EXPECT_EQ(con.Row(11), std::string(64, '*'));
  EXPECT_EQ(con.WhereY(), 15);  // three empty lines after the box
  EXPECT_EQ(con.TextColour(), kWhite);
}

TEST(AskYesNo, IgnoresOtherKeysAndAcceptsEitherCase) {
  FakeConsole con("A1\n\x1b[Ay");
  EXPECT_EQ(AskYesNo(con), 'Y');
  FakeConsole con2("qN");
  EXPECT_TRUE(!AskYesNoEcho(con2, "Do it ?(y/n)  "));
  EXPECT_EQ(con2.Transcript(), "Do it ?(y/n)  N\n");
}

TEST(NumericInput, MenusAndFreeFormat) {
  // 3 is outside 0..2 and asked again; 2.0 16 reads 2.0 and discards 16.
  FakeConsole con("3\n2\n\n  2.0 16\n");
  EXPECT_EQ(AskMenu(con, " Enter number:  ", 0, 2), 2);
  EXPECT_EQ(ReadReal(con), 2.0);
  EXPECT_EQ(con.Transcript(), " Enter number:  3\n Enter number:  2\n\n  2.0 16\n");
}

TEST(NumericInput, TextIsError106AndEndOfInputEnds) {
  {
    FakeConsole con("abc\n");
    const auto exit = CatchExit([&] { ReadReal(con); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadNumber);
    EXPECT_EQ(exit->message, "Runtime error 106: invalid number \"abc\" typed at the keyboard");
  }
  {
    FakeConsole con("2.5\n");  // an integer is wanted
    EXPECT_EQ(CatchExit([&] { ReadInt(con); })->code, kExitBadNumber);
  }
  {
    FakeConsole con("\n\n");
    EXPECT_EQ(CatchExit([&] { ReadReal(con); })->code, kExitEndOfInput);
  }
}

TEST(NumericInput, NamesRepeatWhileEmpty) {
  FakeConsole con("\n\ncu.dat\n");
  EXPECT_EQ(ReadNonEmptyLine(con), "cu.dat");
}

TEST(ErrorExit, PrintsTheRoutineAndExitsNonZero) {
  FakeConsole con;
  con.SetTextColour(kYellow);
  const auto exit = CatchExit([&] { ErrorExit(con, "SelWindow"); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitWindowMisuse);
  EXPECT_EQ(con.Transcript(), "ERROR in procedure (or function) SelWindow !!!\n");
  EXPECT_EQ(con.TextColour(), kWhite);
  EXPECT_EQ(con.Background(), kBlack);
}

}  // namespace
}  // namespace tivro
