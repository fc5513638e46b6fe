/*
 * Tests run the benchmark with a single sweep on a fake console, an in-memory file system and a
 * scripted clock. They then check the screen transcript, the colours at chosen cells, how the
 * program ended and what is left of the scripted input. Each test builds a Platform from these
 * fakes and runs RunBenchmark inside CatchExit, so an ending of the program comes back as a value
 * instead of leaving the test. A console subclass records the screen at the first key poll, to
 * check when polling begins.
 */
#include "benchmark/tivrobench.h"

#include <string>

#include <gtest/gtest.h>

#include "benchmark/fake_clock.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"
#include "shared/console_dialogue.h"

namespace tivro {
namespace {

using testing::FakeClock;

// Only the sweep count changes, to keep the runs short; every other setting keeps its default.
BenchSettings OneSweep() {
  BenchSettings s;
  s.sweeps = 1;
  return s;
}

TEST(Tivrobench, ScreenTextsColoursAndTheIndex) {
  // The script "qz": only 'q' should be taken as the closing key press, so 'z' must still be there
  // afterwards (checked below).
  FakeConsole con("qz");
  VirtualFileSystem files;
  FakeClock clock({0.0005, 20, 20, 20});
  Platform platform{con, files, clock, {}};
  int code = -1;
  // CatchExit returns a value only when the program ends through the exit path; no value means
  // RunBenchmark returned normally.
  ASSERT_FALSE(testing::CatchExit([&] { code = RunBenchmark(platform, OneSweep()); }).has_value());
  EXPECT_EQ(code, kExitOk);
  EXPECT_EQ(con.Transcript(), "\n"
                              "                    TIVRO BenchMark\n"
                              "\n" +
                                  std::string(kCreditLine1) +
                                  "\n"
                                  "\n"
                                  "This program measures the TIVRO Performance Index for your computer.\n"
                                  "\n"
                                  "The results for different computers can be found at:\n"
                                  "              README.md, section \"tivrobench\"\n"
                                  "\n"
                                  "\n"
                                  "TIVRO BenchMark started. Please wait .***\n"
                                  "\n"
                                  "TIVRO Performance Index:   400.0\n"
                                  "\n"
                                  "Press any key to continue \n");
  // Columns and rows count from 1: the title line is row 2 after the opening empty line, and its
  // 20 leading blanks put the 'T' in column 21.
  EXPECT_EQ(con.At(21, 2).fg, kYellow);     // the title
  EXPECT_EQ(con.At(1, 4).fg, kYellow);      // the credit line
  EXPECT_EQ(con.At(1, 6).fg, kLightGrey);   // the explanation
  EXPECT_EQ(con.At(15, 9).fg, kLightGrey);  // the address
  EXPECT_EQ(con.At(40, 12).fg, kLightGrey); // the progress marks
  EXPECT_EQ(con.At(1, 14).fg, kLightGrey);
  EXPECT_EQ(con.At(30, 14).fg, kWhite);     // the index
  EXPECT_EQ(con.At(1, 16).fg, kLightGrey);
  EXPECT_EQ(con.ReadKey(), 'z');            // one key was consumed
  // The benchmark writes no file, and the clock reports no overrun.
  EXPECT_EQ(files.writes(), 0);
  EXPECT_FALSE(clock.overrun());
}

TEST(Tivrobench, ClosingKeyIsConsumedWholeOrTheInputEnds) {
  const struct {
    const char* what;
    std::string script;
    bool ends_early;
  } cases[] = {{"cursor key", "\x1b[Az", false}, {"no key at all", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeConsole con(c.script);
    VirtualFileSystem files;
    FakeClock clock({16, 16, 16});
    Platform platform{con, files, clock, {}};
    const auto exit = testing::CatchExit([&] { RunBenchmark(platform, OneSweep()); });
    EXPECT_EQ(exit.has_value(), c.ends_early);
    if (exit) {
      // With no input left, the program ends with kExitEndOfInput instead of returning.
      EXPECT_EQ(exit->code, kExitEndOfInput);
    } else {
      EXPECT_EQ(con.ReadKey(), 'z');  // both bytes of the cursor key were taken
    }
    // With these clock readings no '.' comes before the three marks, unlike the first test.
    EXPECT_NE(con.Transcript().find("Please wait ***\n"), std::string::npos);
  }
}

// Remembers what the screen showed when the program first asked whether a
// key waits (the question that turns a terminal's echo off).
class KeyPollingConsole : public FakeConsole {
 public:
  using FakeConsole::FakeConsole;
  // The transcript is copied only on the first poll, so first_ask_ holds the screen as it was when
  // polling began.
  bool KeyPressed() override {
    if (!asked_) first_ask_ = Transcript();
    asked_ = true;
    return FakeConsole::KeyPressed();
  }
  bool asked_ = false;
  std::string first_ask_;
};

TEST(Tivrobench, KeysTypedDuringTheRunsAreNotEchoed) {
  KeyPollingConsole con("z");
  VirtualFileSystem files;
  FakeClock clock({16, 16, 16});
  Platform platform{con, files, clock, {}};
  ASSERT_FALSE(testing::CatchExit([&] { RunBenchmark(platform, OneSweep()); }).has_value());
  ASSERT_TRUE(con.asked_);
  const std::string wait = "Please wait ";
  ASSERT_GE(con.first_ask_.size(), wait.size());
  // The screen ends in "Please wait " at the first poll, so polling starts before any progress
  // mark is printed.
  EXPECT_EQ(con.first_ask_.substr(con.first_ask_.size() - wait.size()), wait);  // before any mark
}

}  // namespace
}  // namespace tivro
