/*
 * Tests of the shared dialogue routines, run against a FakeConsole that is built from a script of
 * typed input and records the transcript, screen rows, cursor and colours. CatchExit turns a
 * program exit into a value, so exit codes can be checked without ending the test binary. The
 * cases cover title-box layout, yes/no keys, numeric prompts with their refusals, end of input and
 * the window-misuse exit.
 */
#include "shared/console_dialogue.h"

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

// Width 62 less two "**" borders leaves 58 inner columns; "TIVROFOURIER" has 12 characters, so (58
// - 12) / 2 = 23 blanks go left and 23 go right.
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

// The box fills rows 1 to 11: asterisks, empty, name, subtitle, empty, version, empty, two
// credits, empty, asterisks. The cursor then sits at row 12, and the three newlines move it to row
// 15.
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
  // The escape, '[' and 'A' bytes arrive as ordinary keys, are not Y or N, and are skipped; the
  // lower-case y is upper-cased.
  FakeConsole con("A1\n\x1b[Ay");
  EXPECT_EQ(AskYesNo(con), 'Y');
  FakeConsole con2("qN");
  EXPECT_TRUE(!AskYesNoEcho(con2, "Do it ?(y/n)  "));
  // The ignored 'q' leaves no trace: only the question and the echoed answer appear.
  EXPECT_EQ(con2.Transcript(), "Do it ?(y/n)  N\n");
}

TEST(NumericInput, MenusAndFreeFormat) {
  // 3 is outside 0..2 and asked again; 2.0 16 reads 2.0 and discards 16.
  FakeConsole con("3\n2\n\n  2.0 16\n");
  EXPECT_EQ(AskMenu(con, " Enter number:  ", 0, 2), 2);
  EXPECT_EQ(ReadReal(con), 2.0);
  EXPECT_EQ(con.Transcript(), " Enter number:  3\n Enter number:  2\n\n  2.0 16\n");
}

// A typing slip at the keyboard is refused and the same question asked
// again; the session goes on to the next correct answer.
struct SlipCase {
  const char* typed;
  bool integer;  // asked with AskInt
  const char* expected;  // what the refusal says is wanted
};

class KeyboardSlip : public ::testing::TestWithParam<SlipCase> {};

// Each slip is followed by "7 trailing words", so the second read returns 7 and drops the words.
// AskInt's result widens to double, so one check serves both forms.
TEST_P(KeyboardSlip, IsRefusedInLightRedAndAskedAgain) {
  const SlipCase& c = GetParam();
  FakeConsole con(std::string(c.typed) + "\n7 trailing words\n");
  const std::string prompt = " Enter K_min [in 1/A]: ";
  const double value = c.integer ? AskInt(con, prompt) : AskReal(con, prompt);
  EXPECT_EQ(value, 7);
  const std::string& t = con.Transcript();
  const auto refusal = t.find(" is not " + std::string(c.expected));
  ASSERT_NE(refusal, std::string::npos) << t;
  // The prompt stands twice: once before the slip, once after the refusal.
  EXPECT_EQ(t.find(prompt), 0u);
  EXPECT_NE(t.find(prompt, refusal), std::string::npos) << t;
  int row = 1;
  while (row <= FakeConsole::kRows && con.Row(row).find(" is not ") == std::string::npos) ++row;
  ASSERT_LE(row, FakeConsole::kRows);
  EXPECT_EQ(con.At(2, row).fg, kLightRed);
  EXPECT_EQ(con.TextColour(), kWhite);  // the answer is typed in white again
}

// "2.0" is refused as an integer although its value is whole, and "1e999" is refused by the real
// parser.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeyboardSlip,
    ::testing::Values(SlipCase{"abc", false, "a number"}, SlipCase{"3,5", false, "a number"},
                      SlipCase{"3..0", false, "a number"}, SlipCase{"help", false, "a number"},
                      SlipCase{"1e", false, "a number"}, SlipCase{"--2", false, "a number"},
                      SlipCase{"1e999", false, "a number"}, SlipCase{"\x1b", false, "a number"},
                      SlipCase{"2.5", true, "a whole number"}, SlipCase{"2.0", true, "a whole number"},
                      SlipCase{"x", true, "a whole number"}));

TEST(NumericInput, RefusalShowsNoControlBytesAndMenusStillRepeat) {
  // The escape byte of the token is shown as '?' in the refusal.
  FakeConsole con("\x1b[2J\n5\n1\n");
  EXPECT_EQ(AskMenu(con, " Enter number:  ", 0, 2), 1);
  const std::string& t = con.Transcript();
  EXPECT_NE(t.find("\"?[2J\" is not a whole number"), std::string::npos) << t;
  // The slip and the out-of-range 5 each bring the prompt back.
  int prompts = 0;
  for (auto at = t.find(" Enter number:  "); at != std::string::npos; at = t.find(" Enter number:  ", at + 1)) {
    ++prompts;
  }
  // The prompt appears three times: before the slip, after its refusal, and again after AskMenu
  // rejects the out-of-range 5.
  EXPECT_EQ(prompts, 3);
}

TEST(NumericInput, EndOfInputStillEnds) {
  // Either the blank lines run out, or "abc" is refused and nothing follows; both reach end of
  // input inside the console.
  for (const char* script : {"\n\n", "abc\n"}) {
    FakeConsole con(script);
    const auto exit = CatchExit([&] { ReadReal(con); });
    ASSERT_TRUE(exit.has_value()) << script;
    EXPECT_EQ(exit->code, kExitEndOfInput) << script;
  }
}

TEST(NumericInput, NamesRepeatWhileEmpty) {
  FakeConsole con("\n\ncu.dat\n");
  EXPECT_EQ(ReadNonEmptyLine(con), "cu.dat");
}

TEST(ErrorExit, PrintsTheRoutineAndExitsNonZero) {
  FakeConsole con;
  // The yellow set here shows that ErrorExit restores white on black before exiting.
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
