/*
 * Checks the spectrum readers and their helpers against a VirtualFileSystem and a FakeConsole. The
 * console's input string is what the user types and its Transcript is what was printed; CatchExit
 * catches an ending of the program so that its exit code can be compared. Each test builds its own
 * file system and console, so no state passes between tests. Files hold "y x" lines, so reading
 * "0.2 8979.5" gives x = 8979.5 and y = 0.2.
 */
#include "shared/spectrum_files_read.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

// Used where the transcript holds more than the line looked for, so that the test is not tied to
// the rest of the output.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A spectrum holding three known points, to see whether a reader touched it.
Spectrum Held() {
  Spectrum s(10);
  s.n = 3;
  // x and y are filled to the full size 10, so comparing whole vectors with Held() afterwards also
  // checks the unused tail.
  s.x = {1.5, 2.5, 3.5, 0, 0, 0, 0, 0, 0, 0};
  s.y = {-0.25, 0.75, 2.385, 0, 0, 0, 0, 0, 0, 0};
  return s;
}

TEST(ReadSpectrum, ReadsATypedNameAndReportsItsLength) {
  VirtualFileSystem fs;
  // The trailing empty line adds no point: the two data lines give n = 2.
  fs.Add("cu.dat", "0.2 8979.5\n0.4 8980.5\n\n");
  FakeConsole con("cu.dat\n");
  Spectrum s = Held();
  // The transcript holds the echoed typed name and then the length line, which prints
  // /work/cu.dat, the path the picker gives back, not the name as typed.
  ASSERT_TRUE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kFourier), s));
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(s.x[1], 8980.5);
  EXPECT_EQ(s.y[1], 0.4);
  EXPECT_EQ(con.Transcript(), "cu.dat\nFile: /work/cu.dat    Length: 2\n");
}

TEST(ReadSpectrum, EscInThePickerKeepsTheCallersData) {
  VirtualFileSystem fs;
  fs.Add("cu.dat", "0.2 8979.5\n");
  // An empty line and then Esc leave the picker without a choice, so ReadSpectrum returns false.
  FakeConsole con("\n\x1b");
  Spectrum s = Held();
  EXPECT_FALSE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kFourier), s));
  // The count and both whole vectors equal the held three points, so a picker left without a
  // choice writes nothing into s.
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.x, Held().x);
  EXPECT_EQ(s.y, Held().y);
}

// Leaving the picker says what is still held: the file read before and its
// points, or that nothing was read yet.
TEST(ReadSpectrum, EscNamesTheFileStillHeld) {
  VirtualFileSystem fs;
  fs.Add("cu10k.dat", "0.2 3.0\n0.3 3.5\n");
  fs.Add("cu150k.dat", "0.1 3.0\n");
  // Three pickers in a row: Esc, then cu10k.dat, then Esc again; cu150k.dat is never chosen.
  FakeConsole con("\n\x1b" "cu10k.dat\n" "\n\x1b");
  Spectrum s(10);
  EXPECT_FALSE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kFourier), s));
  EXPECT_TRUE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kFourier), s));
  EXPECT_FALSE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kFourier), s));
  // After the last Esc the two points of cu10k.dat are still held, and the final message names
  // that file and its count.
  EXPECT_EQ(s.n, 2);
  const std::string& t = con.Transcript();
  EXPECT_NE(t.find("No file chosen, and none read before.\n"), std::string::npos) << t;
  EXPECT_TRUE(t.ends_with("No file chosen: still holding /work/cu10k.dat (2 points).\n")) << t;
}

TEST(ReadSpectrum, StopsAtTheCapacityWithOneLineSayingSo) {
  VirtualFileSystem fs;
  std::string text;
  // Line i reads y = 0.5·i and x = i, so the tenth kept point has x = 9.0 and the last two lines
  // are left unread.
  for (int i = 0; i < 12; ++i) text += std::to_string(0.5 * i) + " " + std::to_string(i) + "\n";
  fs.Add("long.dat", text);
  FakeConsole con("long.dat\n");
  Spectrum s(10);
  ASSERT_TRUE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kShell), s));
  EXPECT_EQ(s.n, 10);
  EXPECT_EQ(s.x[9], 9.0);
  // The note comes directly before the length line.
  EXPECT_TRUE(Contains(con.Transcript(),
                       "Only the first 10 points of /work/long.dat were read: the program holds no more.\n"
                       "File: /work/long.dat    Length: 10\n"));
}

TEST(ReadSpectrum, AFileThatCannotBeReadIsTheRunTimeError) {
  // The picker only returns existing files; one that cannot be read
  // (permissions, a disk error) is the file system's run-time error.
  struct Vanishing : VirtualFileSystem {
    // Every read fails with kExitAccessDenied, while Add still makes the name exist, so the picker
    // accepts cu.dat and only the read fails.
    int Read(const std::string&, std::string&) override { return kExitAccessDenied; }
  } fs;
  fs.Add("cu.dat", "1 2\n");
  FakeConsole con("cu.dat\n");
  Spectrum s(4);
  // ReadSpectrum does not return here; CatchExit yields the code the run ended with.
  const auto exit = CatchExit([&] { ReadSpectrum(con, fs, {}, s); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitAccessDenied);
}

// Batch settings take the name from batch_name, so a test needs no console input, and any question
// asked would find nothing to read.
SpectrumFileSettings Batch(FileProgram program, const std::string& name) {
  SpectrumFileSettings settings = FileSettingsFor(program);
  settings.batch = true;
  settings.batch_name = name;
  return settings;
}

TEST(ReadSpectrumChecked, DefaultExtensions) {
  // Each case gives the name asked, the one file that exists, and the name the reader must open.
  // "CU" gets ".dat" once ".txt" is missing, "CU.abc" has its extension replaced and is found as
  // ".txt", a directory part is kept, and an existing name is opened as it is.
  struct {
    const char* asked;
    const char* existing;
    const char* opened;
  } cases[] = {
      {"CU", "CU.dat", "CU.dat"},
      {"CU.abc", "CU.txt", "CU.txt"},
      {"data/CU", "data/CU.txt", "data/CU.txt"},
      {"CU.dat", "CU.dat", "CU.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    VirtualFileSystem fs;
    fs.Add(c.existing, "0.5 1\n0.75 2\n");
    FakeConsole con;
    Spectrum s(kCapacityExtract);
    const CheckedFile file = ReadSpectrumChecked(con, fs, Batch(FileProgram::kExtract, c.asked), s);
    EXPECT_EQ(file.path, c.opened);
    EXPECT_EQ(s.n, 2);
  }
}

// Both candidates exist; only CU.txt holds two points, and the returned path shows which one was
// opened.
TEST(ReadSpectrumChecked, TxtIsTriedBeforeDat) {
  VirtualFileSystem fs;
  fs.Add("CU.dat", "0.5 1\n");
  fs.Add("CU.txt", "0.5 1\n0.75 2\n");
  FakeConsole con;
  Spectrum s(kCapacityEdge);
  EXPECT_EQ(ReadSpectrumChecked(con, fs, Batch(FileProgram::kEdge, "CU"), s).path, "CU.txt");
}

// An interactive edge read opens the name as typed, upper-cases it only for the message, and
// pauses 300 ms.
TEST(ReadSpectrumChecked, OpensTheRealNameAndUpperCasesOnlyTheDisplayName) {
  VirtualFileSystem fs;
  fs.Add("cu_foil.xmu", "0.5 1\n0.75 2\n");
  FakeConsole con("cu_foil.xmu\n");
  Spectrum s(kCapacityEdge);
  const CheckedFile file = ReadSpectrumChecked(con, fs, FileSettingsFor(FileProgram::kEdge), s);
  EXPECT_EQ(file.path, "cu_foil.xmu");  // TIVROEDGE keeps the name as typed
  EXPECT_EQ(file.display_name, "CU_FOIL.XMU");
  EXPECT_TRUE(Contains(con.Transcript(), "File: CU_FOIL.XMU Length: 2\n"));
  EXPECT_EQ(con.PausedMs(), 300);

  // The upper-case name is another file here.
  FakeConsole batch_con;
  // In batch mode the upper-case name is asked for; it is no file in this file system, and since
  // nobody can answer again the program ends.
  const auto exit = CatchExit([&] {
    ReadSpectrumChecked(batch_con, fs, Batch(FileProgram::kEdge, "CU_FOIL.XMU"), s);
  });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitFileNotFound);
  EXPECT_EQ(batch_con.Transcript(), "... File not found ...\n");
}

TEST(ReadSpectrumChecked, DropsNonIncreasingAbscissae) {
  VirtualFileSystem fs;
  // The lines give x = 1, 2, 2, 3; the third x equals the second, so that point is dropped and the
  // last line's 0.4 becomes y[2].
  fs.Add("a.dat", "0.1 1\n0.2 2\n0.3 2\n0.4 3\n");
  FakeConsole con;
  Spectrum s(kCapacityExtract);
  ReadSpectrumChecked(con, fs, Batch(FileProgram::kExtract, "a.dat"), s);
  ASSERT_EQ(s.n, 3);
  EXPECT_EQ(std::vector<double>(s.x.begin(), s.x.begin() + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(s.y[2], 0.4);
  EXPECT_EQ(con.PausedMs(), 0);  // no pause in batch mode
  EXPECT_EQ(con.Transcript(), "");
}

// Every program reads the '#' headers of other packages' files as comments.
TEST(ReadSpectrumChecked, CommentLinesForEveryProgram) {
  VirtualFileSystem fs;
  // There are three header lines, a data line, a '#' line behind leading blanks, and a second data
  // line; only two points remain, so a '#' after blanks is skipped too.
  fs.Add("a.dat", "# Cu foil 10 K\n#----\n#   chi   k\n0.1 1\n  # second scan\n0.2 2\n");
  for (FileProgram program : {FileProgram::kFourier, FileProgram::kShell, FileProgram::kExtract,
                              FileProgram::kEdge, FileProgram::kPath, FileProgram::kDist,
                              FileProgram::kGraph, FileProgram::kConvert}) {
    SCOPED_TRACE(static_cast<int>(program));
    FakeConsole con;
    // Each program is checked with the capacity of its own settings.
    Spectrum s(FileSettingsFor(program).capacity);
    ReadSpectrumChecked(con, fs, Batch(program, "a.dat"), s);
    ASSERT_EQ(s.n, 2);
    EXPECT_EQ(s.x[1], 2);
    EXPECT_EQ(s.y[1], 0.2);
  }
}

TEST(ReadSpectrumChecked, StopsAtThePointLimit) {
  VirtualFileSystem fs;
  std::string text;
  // There are kPointLimitEdge + 2 lines with x = 1, 2, ...; the reader keeps kPointLimitEdge of
  // them, the last with x equal to the limit.
  for (int i = 1; i <= kPointLimitEdge + 2; ++i) text += "0.5 " + std::to_string(i) + "\n";
  fs.Add("big.dat", text);
  FakeConsole con;
  Spectrum s(kCapacityEdge);
  ReadSpectrumChecked(con, fs, Batch(FileProgram::kEdge, "big.dat"), s);
  EXPECT_EQ(s.n, kPointLimitEdge);
  EXPECT_EQ(s.x[kPointLimitEdge - 1], kPointLimitEdge);
  // In batch mode the note names the file as given (big.dat), and the expected text ties
  // kPointLimitEdge to 99997.
  EXPECT_TRUE(Contains(con.Transcript(), "Only the first 99997 points of big.dat were read"));
}

TEST(ReadSpectrumChecked, AsksAgainForAMissingOrEmptyFile) {
  VirtualFileSystem fs;
  fs.Add("empty.dat", "\n\n");
  fs.Add("cu.dat", "0.5 1\n");
  // Typed names that are no file open the list: Esc leaves it with no name.
  FakeConsole con("\n\x1b" "empty.dat\n" "cu.dat\n");
  Spectrum s(kCapacityExtract);
  const CheckedFile file = ReadSpectrumChecked(con, fs, FileSettingsFor(FileProgram::kExtract), s);
  // The returned path is the picker's /work/cu.dat, and its single line gives n = 1.
  EXPECT_EQ(file.path, "/work/cu.dat");
  EXPECT_EQ(s.n, 1);
  EXPECT_TRUE(Contains(con.Transcript(), "... File not found ...\n"));
  EXPECT_TRUE(Contains(con.Transcript(), "... No data points in /work/empty.dat ...\n"));
}

TEST(ReadSpectrumChecked, BatchModeEndsOnAFileWithoutPoints) {
  VirtualFileSystem fs;
  // An empty file in batch mode cannot lead to a second question, so the run ends with
  // kExitBadData.
  fs.Add("empty.dat", "");
  FakeConsole con;
  Spectrum s(kCapacityExtract);
  const auto exit = CatchExit([&] { ReadSpectrumChecked(con, fs, Batch(FileProgram::kExtract, "empty.dat"), s); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitBadData);
}

TEST(CheckAbscissae, ReportsTheFirstStepThatDoesNotRise) {
  FakeConsole con;
  // x[3] equals x[2] (2.5 and 2.5), the first step that does not rise; counted from 1 that is x[4]
  // against x[3], with the index padded to three places. The later fall to 1.0 is not reported.
  const std::vector<double> x{1.0, 2.385, 2.5, 2.5, 1.0};
  const auto exit = CatchExit([&] { CheckAbscissae(con, x); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitBadData);  // a failure, not a normal end
  EXPECT_EQ(con.Transcript(), "\nError in x-scale !!! \n x[  4] < x[3]\n");

  FakeConsole quiet;
  // A rising list and an empty one pass with no output and no exit.
  EXPECT_FALSE(CatchExit([&] { CheckAbscissae(quiet, std::vector<double>{1.0, 2.385, 2.5}); }));
  EXPECT_FALSE(CatchExit([&] { CheckAbscissae(quiet, std::vector<double>{}); }));
  EXPECT_EQ(quiet.Transcript(), "");
}

TEST(AnswerFileArgument, AnExistingFileIsBatchModeTextStartingWithFOffersCurves) {
  VirtualFileSystem fs;
  // Fe.dat exists, so an argument starting with F that names a file means batch mode, not the
  // letter F.
  fs.Add("run.dat", "cu.txt\n");
  fs.Add("Fe.dat", "fe.txt\n");
  // Each row gives the arguments, the expected batch and letter_f, and answer_file. A lower-case
  // "f" and a missing name are no request, while "Full" counts as the letter F.
  const struct {
    std::vector<std::string> args;
    bool batch, letter_f;
    const char* file;
  } cases[] = {{{}, false, false, ""},           {{"run.dat"}, true, false, "run.dat"},
               {{"F"}, false, true, ""},         {{"Full"}, false, true, ""},
               {{"f"}, false, false, ""},        {{"Fe.dat"}, true, false, "Fe.dat"},
               {{"missing.dat"}, false, false, ""}};
  for (const auto& c : cases) {
    const AnswerFileArgument a = ParseAnswerFileArgument(fs, c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(a.batch, c.batch) << shown;
    EXPECT_EQ(a.letter_f, c.letter_f) << shown;
    EXPECT_EQ(a.answer_file, c.file) << shown;
  }
}

TEST(CheckedReadCapacity, ABatchFileSizesTheArraysByItsLines) {
  VirtualFileSystem fs;
  fs.Add("cu.txt", "1 2\n3 4\n5 6\n");
  SpectrumFileSettings settings = Batch(FileProgram::kExtract, "cu.txt");
  EXPECT_EQ(CheckedReadCapacity(fs, settings), 4);  // three line ends: at most four lines
  // A batch name that cannot be read falls back to the full capacity, and so does interactive mode
  // with the same settings.
  settings.batch_name = "missing.txt";
  EXPECT_EQ(CheckedReadCapacity(fs, settings), settings.capacity);
  settings.batch = false;
  EXPECT_EQ(CheckedReadCapacity(fs, settings), settings.capacity);
}

}  // namespace
}  // namespace tivro
