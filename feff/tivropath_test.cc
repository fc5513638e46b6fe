/*
 * Tests the tivropath dialogue with a fake console and an in-memory file system. DialogueRun owns
 * the fakes and builds a Platform for each call. Go routes RunTivropath through CatchExit, so an
 * early ExitProgram comes back as a ProgramExit value and does not end the test binary. The tests
 * cover the title box, the start screen's colours, a run named on the command line, a name typed
 * at the prompt, input that ends, a missing file and refused files. They check what is shown on
 * the console and how many files are written.
 */
#include "feff/tivropath.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feff/feff_test_fixture.h"
#include "platform/clock.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;
using testing::kFeffData;
using testing::kFeffHeader;

// One run of the dialogue on fakes.
struct DialogueRun {
  // The script is the console's input, read line by line when the program asks for a file name.
  explicit DialogueRun(std::string script = "") : con(std::move(script)) {}

  // An empty optional means RunTivropath returned normally and code holds its result; otherwise
  // code keeps -1.
  std::optional<testing::ProgramExit> Go(std::vector<std::string> args) {
    Platform platform{con, files, clock, std::move(args)};
    return CatchExit([&] { code = RunTivropath(platform); });
  }

  FakeConsole con;
  VirtualFileSystem files;
  RealClock clock;
  // A value of -1 marks that RunTivropath never returned.
  int code = -1;
};

// Only newline characters are counted, so a column file of 500 lines, each ending in '\n', gives
// 500.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(TivropathStart, BoxOf41WithCentredLines) {
  // The inner width is 39 and any odd blank goes right: the 36-character second text gets 1 blank
  // before it and 2 after.
  const std::vector<std::string> expected{
      "*****************************************",
      "*  Calculate amplitude and phase files  *",
      "* for TIVRO package  from FEFFnnnn.dat  *",
      "*                                       *",
      "*              Version 1.1              *",
      "*  Free software by the TIVRO project   *",
      "*****************************************",
  };
  EXPECT_EQ(TivropathTitleLines(), expected);
}

TEST(TivropathStart, YellowBoxAndNoteThenWhite) {
  FakeConsole con;
  // The leftover text makes a missing ClearScreen show up as a non-empty screen.
  con.Write("left over from before");
  ShowTivropathStart(con);
  EXPECT_EQ(con.Clears(), 1);
  EXPECT_EQ(con.Row(1), std::string(41, '*'));
  EXPECT_EQ(con.Row(8), "");
  EXPECT_EQ(con.Row(9), "N.B. Run \"tivropath feff0001.dat\"  or just \"tivropath\".");
  EXPECT_EQ(con.Row(10), "");
  // Rows 1 to 7 are the box, 8 and 10 are blank and 9 is the note, so the cursor stops on row 11.
  EXPECT_EQ(con.WhereY(), 11);
  EXPECT_EQ(con.At(1, 1).fg, kYellow);
  EXPECT_EQ(con.At(1, 9).fg, kYellow);
  EXPECT_EQ(con.TextColour(), kWhite);
}

TEST(TivropathRun, NameFromTheCommandLineEchoesHeaderWritesThreeFilesClears) {
  DialogueRun run;
  run.files.Add("feff0003.dat", kFeffHeader + kFeffData);
  // The second argument checks that only args[0] is taken as the file name.
  ASSERT_FALSE(run.Go({"feff0003.dat", "ignored"}).has_value());
  EXPECT_EQ(run.code, kExitOk);
  const std::string& t = run.con.Transcript();
  // The prompt must not appear when the name came from the command line.
  EXPECT_EQ(t.find("Enter FEFFnnnn.dat"), std::string::npos);
  // Header and heading in file order, the path line not shown.
  const std::size_t title = t.find(" Ni fcc test path");
  const std::size_t hyphens = t.find(" -------------------------------------------------------------------------------\n");
  const std::size_t atoms = t.find("        x         y         z   pot at#\n");
  const std::size_t heading = t.find("    k   real[2*phc]   mag[feff]  phase[feff] red factor");
  EXPECT_LT(title, hyphens);
  EXPECT_LT(hyphens, atoms);
  EXPECT_LT(atoms, heading);
  EXPECT_NE(heading, std::string::npos);
  EXPECT_EQ(t.find("nleg, deg, reff"), std::string::npos);
  // The three newlines after "Please wait ..." come from its own line, the blank after it, and the
  // blank written just before saving.
  EXPECT_NE(t.find("real[p]@#\n\nPlease wait ...\n\n\n"
                   "Saving amplitude file: amp0003.dat\n"
                   "Saving phase file: pha0003.dat\n"
                   "Saving chi file: chi0003.dat\n"),
            std::string::npos)
      << t;
  for (const char* name : {"amp0003.dat", "pha0003.dat", "chi0003.dat"}) {
    ASSERT_TRUE(run.files.Has(name)) << name;
    EXPECT_EQ(LineCount(run.files.Content(name)), 500) << name;
  }
  // Exactly three writes: the output files, and nothing else such as the input file.
  EXPECT_EQ(run.files.writes(), 3);
  // The last clear leaves nothing of the "Saving" lines on the screen.
  EXPECT_EQ(run.con.Clears(), 2);
  for (int row = 1; row <= FakeConsole::kRows; ++row) EXPECT_EQ(run.con.Row(row), "") << row;
}

TEST(TivropathRun, NameAskedWhenNoArgumentAndEmptyLinesAskedAgain) {
  // Two empty lines come before the name; the expected transcript shows the prompt only once.
  DialogueRun run("\n\nfeff0003.dat\n");
  run.files.Add("feff0003.dat", kFeffHeader + kFeffData);
  ASSERT_FALSE(run.Go({}).has_value());
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_NE(run.con.Transcript().find("N.B. Run \"tivropath feff0001.dat\"  or just \"tivropath\".\n\n"
                                      "Enter FEFFnnnn.dat filename: \n\n\nfeff0003.dat\n"),
            std::string::npos)
      << run.con.Transcript();
  EXPECT_TRUE(run.files.Has("chi0003.dat"));
}

TEST(TivropathRun, InputEndingBeforeANameEndsTheProgram) {
  // A single empty line and then end of input, so no name is ever read.
  DialogueRun run("\n");
  const auto exit = run.Go({});
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitEndOfInput);
  EXPECT_EQ(run.files.writes(), 0);
}

TEST(TivropathRun, MissingFileIsNamedAndEndsNonZero) {
  // A 300-character name checks that the message shows the name cut to 255 characters.
  const std::string long_name(300, 'f');
  const struct {
    std::string given, shown;
  } cases[] = {{"feff0099.dat", "feff0099.dat"}, {long_name, long_name.substr(0, 255)}};
  for (const auto& c : cases) {
    DialogueRun run;
    const auto exit = run.Go({c.given});
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitNoSuchFile);
    const std::string& t = run.con.Transcript();
    // The 16 extra characters are the 15 of " No such file: " plus the closing newline.
    EXPECT_EQ(t.substr(t.size() - c.shown.size() - 16), " No such file: " + c.shown + "\n");
    EXPECT_EQ(run.files.writes(), 0);
  }
}

TEST(TivropathRun, RefusedFilesSayWhyAndWriteNothing) {
  // Keeps the header only up to the table heading line, so the heading is missing.
  const std::string no_heading = kFeffHeader.substr(0, kFeffHeader.find("    k   real"));
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"not a FEFF file", "0.1 2.0\n0.2 2.1\n", " feff0003.dat: no line of 39 hyphens"},
      {"no heading", no_heading + kFeffData, " feff0003.dat: no table heading"},
      {"no data", kFeffHeader, " feff0003.dat: no data lines"},
      // A negative mean free path makes exp(-2 reff / lambda) overflow.
      {"infinite amplitude", kFeffHeader + kFeffData + "  0.600  3.5E+00  1.7E-01 -7.8E+00  0.99  -1.0E-03  1.9\n",
       " feff0003.dat: the tables are not finite numbers at k = 5.000000000000000E-002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueRun run;
    run.files.Add("feff0003.dat", c.text);
    const auto exit = run.Go({"feff0003.dat"});
    ASSERT_TRUE(exit.has_value());
    // Every refusal exits with kExitBadData before any "Saving" line or file write.
    EXPECT_EQ(exit->code, kExitBadData);
    EXPECT_NE(run.con.Transcript().find(std::string(c.message)), std::string::npos) << run.con.Transcript();
    EXPECT_EQ(run.files.writes(), 0);
    EXPECT_EQ(run.con.Transcript().find("Saving"), std::string::npos);
  }
}

}  // namespace
}  // namespace tivro
