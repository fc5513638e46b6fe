/*
 * Checks the line layouts, the fixed and scientific writers and their name dialogues. The tests
 * use a VirtualFileSystem that keeps contents and counts writes, and a FakeConsole whose input is
 * what is typed and whose transcript echoes it. File systems that fail are made by overriding
 * Write in a local subclass.
 */
#include "shared/spectrum_files_write.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

// For x = 2.05 the value fits 8.4, and 8979.385 becomes 8979.3850; y = 0.0123456789 rounds to
// 0.012346 in 11.6.
const std::vector<double> kX{2.05, 8979.385};
const std::vector<double> kY{-0.0123, 0.0123456789};

TEST(SpectrumLayouts, FixedAndScientificLines) {
  // 11 + 1 + 8 characters: two blanks, -0.012300, three blanks, 2.0500.
  EXPECT_EQ(FixedPointLine(2.05, -0.0123), "  -0.012300   2.0500\n");
  // Too wide for 8.4: the line widens, nothing is cut.
  EXPECT_EQ(FixedPointLine(123456.789, 2.385), "   2.385000 123456.7890\n");
  // The plain form shows 16 significant digits and the kExtract form 17, both with a three-digit
  // signed exponent.
  EXPECT_EQ(SciPointLine(8979.0, 0.0123456789, SciWriterForm::kPlain),
            " 1.234567890000000E-002  8.979000000000000E+003\n");
  EXPECT_EQ(SciPointLine(8979.0, 0.0123456789, SciWriterForm::kExtract),
            " 1.2345678900000000E-002  8.9790000000000000E+003\n");
}

TEST(WriteSpectrum, GivenNameWritesSilently) {
  VirtualFileSystem fs;
  FakeConsole con;
  WriteSpectrum(con, fs, kX, kY, "window.txt");
  EXPECT_EQ(fs.Content("window.txt"), "  -0.012300   2.0500\n   0.012346 8979.3850\n");
  EXPECT_EQ(con.Transcript(), "File written: window.txt\n");
}

TEST(WriteSpectrum, AskedNameMayBeRepeated) {
  VirtualFileSystem fs;
  // An empty line and a line of blanks are asked again; the second name
  // has blanks around it.
  FakeConsole con("\n   \nfirst.dat\nxy  second.dat \nn");
  // After first.dat the repeat question reads "xy" and echoes Y. The rest of that line, "
  // second.dat ", becomes the next name with its blanks removed; the blank lines before first.dat
  // bring no new prompt.
  WriteSpectrum(con, fs, std::span(kX).first(1), std::span(kY).first(1), "");
  EXPECT_EQ(fs.Content("first.dat"), "  -0.012300   2.0500\n");
  EXPECT_EQ(fs.Content("second.dat"), "  -0.012300   2.0500\n");
  // There are two writes, one for each accepted name.
  EXPECT_EQ(fs.writes(), 2);
  EXPECT_EQ(con.Transcript(),
            "Enter filename:  \n   \nfirst.dat\nFile written: first.dat\nDo you want to repeat recording ?(y/n)  Y\n"
            "Enter filename:    second.dat \nFile written: second.dat\nDo you want to repeat recording ?(y/n)  N\n");
}

// A typed name that cannot be written, or that holds control characters (an
// Esc pressed at the prompt), is refused and asked again: the points that
// took a whole computation are not lost.
TEST(WriteSpectrum, UnwritableOrControlCharacterNamesAreAskedAgain) {
  struct NoSubdirectories : VirtualFileSystem {
    int Write(const std::string& path, const std::string& content) override {
      // Any path with a directory part fails as path not found.
      if (path.find('/') != std::string::npos) return kExitPathNotFound;
      return VirtualFileSystem::Write(path, content);
    }
  } fs;
  // The answers are nodir/x.txt (not writable), a lone Esc, "ab" followed by an escape sequence
  // and "c.txt", then x.txt and n, which gives two control-character refusals.
  FakeConsole con("nodir/x.txt\n\x1b\nab\x1b[Dc.txt\nx.txt\nn");
  WriteSpectrum(con, fs, std::span(kX).first(1), std::span(kY).first(1), "");
  EXPECT_EQ(fs.Content("x.txt"), "  -0.012300   2.0500\n");
  EXPECT_EQ(fs.writes(), 1);
  const std::string& t = con.Transcript();
  EXPECT_NE(t.find("Cannot write nodir/x.txt: path not found. Type another name.\n"), std::string::npos) << t;
  int refusals = 0;
  for (auto at = t.find("cannot hold control characters"); at != std::string::npos;
       at = t.find("cannot hold control characters", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 2) << t;
  // Each refusal brings the question back; the last answer is written.
  int prompts = 0;
  for (auto at = t.find("Enter filename:  "); at != std::string::npos; at = t.find("Enter filename:  ", at + 1)) {
    ++prompts;
  }
  // There are four prompts: the first, and one after each of the three refusals.
  EXPECT_EQ(prompts, 4) << t;
  EXPECT_NE(t.find("File written: x.txt\n"), std::string::npos);
}

TEST(WriteSpectrum, ArraysOfDifferentLengthEndTheProgram) {
  VirtualFileSystem fs;
  FakeConsole con;
  // Lengths 2 and 1 end the program before any file is written, even though a name is given.
  const auto exit = CatchExit([&] { WriteSpectrum(con, fs, kX, std::span(kY).first(1), "a.txt"); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitDomain);
  EXPECT_FALSE(fs.Has("a.txt"));
}

TEST(WriteSpectrum, AFileThatCannotBeCreatedIsTheRunTimeError) {
  struct ReadOnly : VirtualFileSystem {
    // Every write fails, and with a given name nobody can type another, so the failure code ends
    // the program.
    int Write(const std::string&, const std::string&) override { return kExitAccessDenied; }
  } fs;
  FakeConsole con;
  const auto exit = CatchExit([&] { WriteSpectrum(con, fs, kX, kY, "a.txt"); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitAccessDenied);
}

TEST(WriteSpectrumSci, PlainFormWritesTheGivenNameOnly) {
  VirtualFileSystem fs;
  FakeConsole con;
  // Edge settings use the plain form, so the title is not printed and nothing is read; the
  // negative y fills all 23 characters, with no leading blank.
  WriteSpectrumSci(con, fs, FileSettingsFor(FileProgram::kEdge), kX, kY, "xanes.txt", "ignored title");
  EXPECT_EQ(fs.Content("xanes.txt"),
            "-1.230000000000000E-002  2.050000000000000E+000\n"
            " 1.234567890000000E-002  8.979385000000000E+003\n");
  EXPECT_EQ(con.Transcript(), "File written: xanes.txt\n");
}

TEST(WriteSpectrumSci, ExtractFormAsksForTheNameAndRepetition) {
  VirtualFileSystem fs;
  // The answers are chi.txt, then "y" with chi2.txt on the same line, where the repeat question
  // takes y and the rest is the next name, then n.
  FakeConsole con("chi.txt\nychi2.txt\nn");
  const SpectrumFileSettings settings = FileSettingsFor(FileProgram::kExtract);
  WriteSpectrumSci(con, fs, settings, std::span(kX).first(1), std::span(kY).first(1), "unused.txt",
                   "**** EXAFS function recording ****");
  const std::string line = "-1.2300000000000000E-002  2.0499999999999998E+000\n";  // 17 digits show 2.05 as stored
  EXPECT_EQ(fs.Content("chi.txt"), line);
  EXPECT_EQ(fs.Content("chi2.txt"), line);
  // kExtract asking interactively leaves file_name unused.
  EXPECT_FALSE(fs.Has("unused.txt"));
  EXPECT_EQ(con.Transcript(),
            "**** EXAFS function recording ****\nchi.txt\nFile written: chi.txt\nDo you want to repeat recording ?(y/n) Y\n"
            "**** EXAFS function recording ****\nchi2.txt\nFile written: chi2.txt\nDo you want to repeat recording ?(y/n) N\n");
}

TEST(WriteSpectrumSci, ExtractFormInBatchModeUsesTheGivenNameWithoutWaiting) {
  VirtualFileSystem fs;
  FakeConsole con;  // nothing to read: any question would end the program
  SpectrumFileSettings settings = FileSettingsFor(FileProgram::kExtract);
  settings.batch = true;
  // No title is given, so only the written line and the automatic N appear.
  WriteSpectrumSci(con, fs, settings, kX, kY, "chi.txt");
  EXPECT_TRUE(fs.Has("chi.txt"));
  EXPECT_EQ(con.Transcript(), "File written: chi.txt\nDo you want to repeat recording ?(y/n) N\n");
}

}  // namespace
}  // namespace tivro
