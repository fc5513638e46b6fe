/*
 * Checks ConsoleInput mostly through FakeConsole, which serves the given string as the terminal's
 * bytes: lines and keys come from one stream, pushed keys go ahead of it, and end of input exits
 * the program, caught here by CatchExit.
 */
#include "platform/fake_console.h"

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

TEST(ConsoleInput, LinesAndKeysShareOneStream) {
  // The \r\n is cut from the line, and ESC [ B decodes to 0 then kKeyDown.
  FakeConsole con("first line\r\ny\nsecond\n\x1b[B");
  EXPECT_EQ(con.ReadLine(), "first line");
  EXPECT_EQ(con.ReadKey(), 'y');
  // The line end after a single-key answer is an empty line, not a key.
  EXPECT_EQ(con.ReadLine(), "");
  EXPECT_EQ(con.ReadLine(), "second");
  EXPECT_EQ(con.ReadKey(), 0);
  EXPECT_EQ(con.ReadKey(), kKeyDown);
}

TEST(ConsoleInput, EnterKeyAsCarriageReturnDoesNotLeaveAnEmptyLine) {
  FakeConsole con("\r\nname\n");
  // The \r answers as Enter and the \n after it is skipped, so the next line is "name".
  EXPECT_EQ(con.ReadKey(), kKeyEnter);
  EXPECT_EQ(con.ReadLine(), "name");
}

TEST(ConsoleInput, LastLineWithoutLineEndStillCounts) {
  FakeConsole con("only");
  EXPECT_EQ(con.ReadLine(), "only");
}

TEST(ConsoleInput, EndOfInputEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<void(FakeConsole&)> wait;
  };
  const Case cases[] = {
      {"line", [](FakeConsole& c) { c.ReadLine(); }},
      {"key", [](FakeConsole& c) { c.ReadKey(); }},
  };
  for (const Case& c : cases) {
    // With no input at all, both kinds of wait end with kExitEndOfInput and its message.
    FakeConsole con("");
    auto exit = CatchExit([&] { c.wait(con); });
    ASSERT_TRUE(exit.has_value()) << c.name;
    EXPECT_EQ(exit->code, kExitEndOfInput) << c.name;
    EXPECT_NE(exit->message.find("End of input"), std::string::npos) << c.name;
  }
}

TEST(ConsoleInput, KeyWaitingIsTrueAtEndSoPollingLoopsEnd) {
  FakeConsole con("");
  // At the end of input KeyPressed reports true, and the ReadKey it invites exits.
  EXPECT_TRUE(con.KeyPressed());
  EXPECT_TRUE(CatchExit([&] { con.ReadKey(); }).has_value());
}

TEST(ConsoleInput, PushedKeysComeFirstAndAreDroppedByALineRead) {
  FakeConsole con("a\nline\n");
  con.PushKey(0);
  con.PushKey(kKeyHome);
  EXPECT_EQ(con.ReadKey(), 0);
  EXPECT_EQ(con.ReadKey(), kKeyHome);
  EXPECT_EQ(con.ReadKey(), 'a');
  con.PushKey('z');
  // The line end after 'a' reads as an empty line, and the pushed 'z' is dropped by the read.
  EXPECT_EQ(con.ReadLine(), "");
  EXPECT_EQ(con.ReadLine(), "line");
}

TEST(ConsoleInput, KeysFromTheWindowWhileALineIsTypedAreDropped) {
  FakeConsole con("2.5\nn");
  bool pushed = false;
  // The graphics window hands over a key while the console waits.
  con.SetIdleHook([&] {
    if (!pushed) con.PushKey('y');
    pushed = true;
  });
  EXPECT_EQ(con.ReadLine(), "2.5");
  EXPECT_TRUE(pushed);
  // The 'y' pushed while the line was read was dropped, so the next key comes from the stream.
  EXPECT_EQ(con.ReadKey(), 'n');
}

TEST(ConsoleInput, AKeyFromTheWindowAnswersAtOnce) {
  // Nothing typed at the terminal; the window hands over 'y' after a while.
  int idle_calls = 0;
  // The source always times out, so ReadKey calls idle each round until a key is queued; the third
  // call supplies it.
  ConsoleInput input([](std::string&, int) { return 0; });  // a silent terminal
  const int key = input.ReadKey([&] {
    if (++idle_calls == 3) input.PushKey('y');
  });
  EXPECT_EQ(key, 'y');
  EXPECT_EQ(idle_calls, 3);
}

TEST(ConsoleInput, CarriageReturnAndLineFeedInTwoReadsAreOneEnter) {
  // The \r and the \n arrive in separate reads yet still make one Enter.
  std::vector<std::string> chunks{"\r", "\nname\n"};
  std::size_t next = 0;
  ConsoleInput input([&](std::string& buffer, int) {
    if (next == chunks.size()) return -1;
    buffer += chunks[next++];
    return 1;
  });
  EXPECT_EQ(input.ReadKey(nullptr), kKeyEnter);
  EXPECT_EQ(input.ReadLine(nullptr), "name");
}

TEST(FakeConsole, ScreenKeepsCharactersColoursAndCursor) {
  FakeConsole con;
  con.SetTextColour(kYellow);
  con.GotoXY(5, 3);
  con.Write("ab");
  // Columns 1..4 are blank before "ab" at column 5.
  EXPECT_EQ(con.Row(3), "    ab");
  EXPECT_EQ(con.At(5, 3).fg, kYellow);
  EXPECT_EQ(con.WhereY(), 3);
  con.Write("\nx");
  EXPECT_EQ(con.WhereY(), 4);
  con.ClearScreen();
  EXPECT_EQ(con.Row(3), "");
  EXPECT_EQ(con.WhereY(), 1);
}

TEST(FakeConsole, ScrollsAtTheBottom) {
  FakeConsole con;
  for (int i = 1; i <= 30; ++i) con.WriteLine("line " + std::to_string(i));
  // Thirty lines on 24 rows scroll: the last line sits on row 23 and its line end leaves the
  // cursor on row 24.
  EXPECT_EQ(con.Row(23), "line 30");
  EXPECT_EQ(con.WhereY(), 24);
}

}  // namespace
}  // namespace tivro
