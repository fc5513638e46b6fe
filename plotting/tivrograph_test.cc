// TIVROGRAPH's dialogues on scripted keys: the menu and its slot list,
// loading, clearing and saving, the command line.
#include "plotting/tivrograph.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"
#include "plotting/graph_menu.h"
#include "plotting/slot_files.h"

namespace tivro::graph {
namespace {

using testing::CatchExit;

class TivroGraphTest : public ::testing::Test {
 protected:
  // The virtual files cover each case: a one-point file, a three-point file, a file with a bad
  // number, an XRD file and a "#D" transform text.
  TivroGraphTest() : canvas_(LoadGraphicsFonts()) {
    fs_.Add("a.dat", " 2.5 10\n");
    fs_.Add("b.dat", "1 1\n2 2\n3 3\n");
    fs_.Add("bad.dat", "1 1\n2 two\n");
    fs_.Add("q.xrd", "quartz\n3\n0.5,80.5,0.01\n10\n20\n30\n");
    fs_.Add("cu.ft", "#Distance  Re Im Mod\n 0.0 3 4 5\n 0.05 -1 0 1\n");
  }

  // Runs the program on `script` (the banner's key first); returns the
  // exit code.
  int Run(const std::string& script, const std::vector<std::string>& args = {}) {
    // "x" is prepended as the banner's key; each Run builds a fresh console and session, so memory
    // starts empty apart from preload_.
    console_ = std::make_unique<FakeConsole>("x" + script);
    session_ = std::make_unique<GraphSession>(*console_, fs_, canvas_);
    for (const auto& [n, name] : preload_) {
      MemorySlot& slot = session_->memory[n];
      // Preloaded slot n holds x 1, 2 and y n, 2n, so slot 6 has y 6, 12.
      StorePoints(slot, {1, 2}, {n * 1.0, n * 2.0});
      slot.name = name;
      slot.occupied = true;
      slot.colour = SlotColour(n);
    }
    int code = -1;
    // CatchExit captures a program end so that its code and message can be checked; otherwise code
    // holds RunTivroGraph's return value.
    const auto exit = CatchExit([&] { code = RunTivroGraph(*session_, args); });
    if (exit) err_ = exit->message;
    return exit ? exit->code : code;
  }

  std::string Transcript() const { return console_->Transcript(); }
  bool Says(const std::string& text) const { return Transcript().find(text) != std::string::npos; }
  const MemorySlot& Slot(int n) const { return session_->memory[n]; }
  // The screen row holding `text`, 0 if none.
  int RowOf(const std::string& text) const {
    // Scans from the bottom row up, so the lowest row holding the text is returned.
    for (int r = FakeConsole::kRows; r >= 1; --r) {
      if (console_->Row(r).find(text) != std::string::npos) return r;
    }
    return 0;
  }

  VirtualFileSystem fs_;
  CanvasGraphics canvas_;
  std::unique_ptr<FakeConsole> console_;
  std::unique_ptr<GraphSession> session_;
  std::vector<std::pair<int, std::string>> preload_;
  std::string err_;
};

TEST_F(TivroGraphTest, MenuIsTheFixedTwoColumnText) {
  const auto lines = MenuLines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "  1. Open file with a spectrum         16. E<->k and 2Theta<->Q/d scale change");
  EXPECT_EQ(lines[9], " 10. Multiplication by x^n             25. Core-hole correction");
  EXPECT_EQ(lines[14], " 15. Sorting                           30. De-noising");
  EXPECT_EQ(lines[15], " 0. Quit");
  // Table entry i holds option i + 1, for all 30 options.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(MenuTable()[static_cast<std::size_t>(i)].option, i + 1);
}

TEST_F(TivroGraphTest, SlotListFillsThreeColumnsOfSeven) {
  // Empty memory, exactly one column, a partial second column and a full memory.
  for (int count : {0, 7, 9, 20}) {
    preload_.clear();
    for (int n = 1; n <= count; ++n) preload_.push_back({n, "curve" + std::to_string(n)});
    ASSERT_EQ(Run("0\n"), 0);
    const int prompt = RowOf("Choose option:");
    ASSERT_GT(prompt, 0);
    if (count == 0) {
      EXPECT_EQ(prompt, 18);  // straight below the menu's empty line
      EXPECT_EQ(console_->Row(17), "");
      continue;
    }
    // The list occupies the eight rows above the prompt, and the first of them is blank.
    const int r = prompt - 8;
    EXPECT_EQ(console_->Row(r), "") << count;
    for (int j = 1; j <= count; ++j) {
      const ListPlace place = SlotListPlace(j);
      // Numbers below 10 get a leading space so the entries line up.
      const std::string entry = (j < 10 ? " " : "") + std::to_string(j) + " - curve" + std::to_string(j);
      EXPECT_EQ(console_->Row(r + place.row_offset).substr(static_cast<std::size_t>(place.column - 1), entry.size()),
                entry)
          << count << " slots, entry " << j;
      // The number is drawn in colour 15, and the name, from five columns on, in colour 14.
      EXPECT_EQ(console_->At(place.column, r + place.row_offset).fg, 15);
      EXPECT_EQ(console_->At(place.column + 5, r + place.row_offset).fg, 14);
    }
  }
  // Entries 1 to 7 fill the first column, 8 to 14 start at column 26 and 15 to 20 at column 51;
  // entry 9 is the second row of its column, so row offsets count from 1.
  EXPECT_EQ(SlotListPlace(8).column, 26);
  EXPECT_EQ(SlotListPlace(9).row_offset, 2);
  EXPECT_EQ(SlotListPlace(15).column, 51);
}

TEST_F(TivroGraphTest, MenuAsksAgainOnTextAndIgnoresUnknownNumbers) {
  // Text, an option above 30 and a negative number each leave the program running until 0 quits
  // it.
  ASSERT_EQ(Run("abc\n31\n-4\n0\n"), 0);
  EXPECT_TRUE(Says("Choose option: abc\n"));
  // The menu was shown after the banner, after 31 and after -4 (no such option).
  EXPECT_EQ(console_->Clears(), 4);
  // With only the banner's key, input ends at the menu and the program stops with kExitEndOfInput.
  EXPECT_EQ(Run(""), kExitEndOfInput);
}

TEST_F(TivroGraphTest, OpenFileReadsTheChosenTypeIntoTheSlot) {
  // Each load is option 1, a memory number, the file name and the type digit, the digit given
  // without a newline.
  ASSERT_EQ(Run("1\n3\na.dat\n1" "1\n4\na.dat\n2" "1\n5\nb.dat\n4" "0\n"), 0) << Transcript();
  EXPECT_TRUE(Says("Length of spectrum= 1\n"));
  EXPECT_EQ(Slot(3).x, std::vector<double>{10});
  EXPECT_EQ(Slot(3).y, std::vector<double>{2.5});
  EXPECT_EQ(Slot(3).name, "a.dat");
  // Colour 14 is SlotColour(3).
  EXPECT_EQ(Slot(3).colour, 14);
  EXPECT_TRUE(Slot(3).occupied);
  EXPECT_EQ(Slot(4).x, std::vector<double>{2.5});
  EXPECT_EQ(Slot(5).x, (std::vector<double>{1, 2, 3}));  // type 4: the first number of a line is y
  EXPECT_EQ(Slot(5).y, (std::vector<double>{1, 2, 3}));
}

TEST_F(TivroGraphTest, MemoryNumbersOutsideTheTableAreAskedAgain) {
  // 21 and 0 are each refused with a message and asked again; 2 is then accepted.
  ASSERT_EQ(Run("1\n21\n0\n2\na.dat\n1" "0\n"), 0);
  EXPECT_TRUE(Says("(1<=n<=20) 21\nMemory numbers run from 1 to 20.\nEnter memory number for the new spectrum: (1<=n<=20) 0\n"
                   "Memory numbers run from 1 to 20.\n"));
  EXPECT_TRUE(Slot(2).occupied);
  // -3 is refused for clearing and 99 for saving, before 4 and out.dat go through.
  ASSERT_EQ(Run("2\n-3\n4\n" "4\n99\n4\nout.dat\n" "0\n"), 0);
  EXPECT_TRUE(Says("Enter memory number to clear: -3\nMemory numbers run from 1 to 20.\n"));
  EXPECT_TRUE(fs_.Has("out.dat"));
}

TEST_F(TivroGraphTest, OccupiedSlotsAreNeverOverwritten) {
  preload_ = {{3, "kept"}, {6, "neighbour"}};
  // The transform into 5 gives its type, 0, and is refused because 6 is taken, leaving both 5 and
  // 6 as they were.
  ASSERT_EQ(Run("1\n3\n" "1\n5\ncu.ft\n0" "0\n"), 0);
  EXPECT_TRUE(Says(" You have already spectrum in the memory  3 !!!\n"
                   " Before reading another spectrum you must delete old one !\n"));
  // A transform into 5 would fill 6 too: refused before reading.
  EXPECT_TRUE(Says(" You have already spectrum in the memory  6 !!!\n"));
  EXPECT_EQ(Slot(6).name, "neighbour");
  EXPECT_EQ(Slot(6).y, (std::vector<double>{6, 12}));
  EXPECT_FALSE(Slot(5).occupied);
}

TEST_F(TivroGraphTest, TransformFillsTwoSlotsAndMemoryTwentyIsAskedAgain) {
  // 20 is refused for a transform with the range narrowed to 19; 7 then fills memories 7 and 8.
  ASSERT_EQ(Run("1\n20\ncu.ft\n0" "7\n" "0\n"), 0) << Transcript();
  EXPECT_TRUE(Says("A transform fills two memories, n and n+1: memory 20 has no neighbour.\n"
                   "Enter memory number for the new spectrum: (1<=n<=19) 7\n"));
  EXPECT_EQ(Slot(7).name, "Mod cu.ft");
  EXPECT_EQ(Slot(8).name, "Im cu.ft");
  EXPECT_EQ(Slot(7).y, (std::vector<double>{5, 1}));
  EXPECT_EQ(Slot(8).y, (std::vector<double>{4, 0}));
  // Both slots share the transform's R values as x.
  EXPECT_EQ(Slot(8).x, Slot(7).x);
  EXPECT_TRUE(Slot(7).occupied && Slot(8).occupied);
  EXPECT_EQ(Slot(8).colour, SlotColour(8));
  EXPECT_FALSE(Slot(20).occupied);
}

TEST_F(TivroGraphTest, AFileThatCannotBeReadKeepsTheOtherSpectra) {
  preload_ = {{1, "first"}};
  // "k" answers the "Press any key" after the error; the message names the path as the file system
  // resolves it.
  ASSERT_EQ(Run("1\n2\nbad.dat\n1" "k" "0\n"), 0);
  EXPECT_TRUE(Says("Line 2 of /work/bad.dat: \"two\" is not a number. Nothing was loaded.\nPress any key\n"));
  EXPECT_FALSE(Slot(2).occupied);
  EXPECT_EQ(Slot(2).count, 0);
  EXPECT_EQ(Slot(1).name, "first");
}

TEST_F(TivroGraphTest, XrdFileShowsItsHeaderAndWaitsForAKey) {
  // The XRD header is printed with the point count, start angle, final angle and step, and loading
  // goes on after a key.
  ASSERT_EQ(Run("1\n2\nq.xrd\n3" "k" "0\n"), 0);
  EXPECT_TRUE(Says("The first line of the file:\n\" quartz \"\n\n  Number of points:    3\n"
                   "  Starting angle:   0.500\n  Final angle:  80.500\n  Step:   0.010\n\n\n"
                   "*** Press any key ***\nLength of spectrum= 3\n"));
  // The third angle is 0.5 + 2 * 0.01.
  EXPECT_NEAR(Slot(2).x[2], 0.52, 1e-12);
}

TEST_F(TivroGraphTest, ClearOnlyDropsTheFlagAndSaveWritesOrdinateFirst) {
  preload_ = {{2, "two"}};
  // Clearing empty memory 5 is refused, memory 2 is saved, saving empty memory 9 leaves never.dat
  // empty, and memory 2 is then cleared.
  ASSERT_EQ(Run("2\n5\n" "4\n2\n\nout.dat\n" "4\n9\nnever.dat\n" "2\n2\n" "0\n"), 0);
  EXPECT_TRUE(Says(" You do not have a spectrum in the memory 5 !!!\n"));
  EXPECT_FALSE(Slot(2).occupied);
  EXPECT_EQ(Slot(2).count, 2);  // the points stay
  // Each line holds the ordinate, then the abscissa, so reading the file back as type 1 restores
  // y.
  EXPECT_EQ(fs_.Content("out.dat"), "  2.00000000E+000  1.00000000E+000\n  4.00000000E+000  2.00000000E+000\n");
  EXPECT_TRUE(Says("Memory 2 written: out.dat\n"));
  const SlotFileData back = ParseSlotFile(kYXFile, fs_.Content("out.dat"), "out.dat");
  EXPECT_EQ(back.y, (std::vector<double>{2, 4}));
  EXPECT_EQ(fs_.Content("never.dat"), "");
}

TEST_F(TivroGraphTest, CommandLineLoadsListsAndRefusesMalformedArguments) {
  fs_.Add("list.txt", "a.dat\n\n# a comment\nb.dat\r\ncu.ft\n");
  // List entries load into memories 1, 2 and 3 in turn; the blank and '#' lines are skipped, and
  // the CR of "b.dat\r\n" is removed.
  ASSERT_EQ(Run("0\n", {"X:anything", "L:list.txt"}), 0);
  EXPECT_TRUE(Says("         AutoLoad Procedure :  Done.\n"));
  EXPECT_EQ(Slot(1).name, "a.dat");
  EXPECT_EQ(Slot(2).y, (std::vector<double>{1, 2, 3}));  // type 1: y first
  EXPECT_EQ(Slot(3).name, "cu.ft");  // read as type 1, whatever it is
  EXPECT_FALSE(Slot(4).occupied);
  // At start-up nothing is in memory yet: a file that cannot be read ends
  // the program with its reason.
  fs_.Add("badlist.txt", "a.dat\nq.xrd\n");
  // q.xrd read as type 1 fails on its title line; at start-up that ends the program with the
  // reader's code, and the message gains a "TIVROGRAPH: " prefix.
  EXPECT_EQ(Run("0\n", {"L:badlist.txt"}), kExitBadNumber);
  EXPECT_EQ(err_, "TIVROGRAPH: Line 1 of q.xrd: \"quartz\" is not a number.");
  EXPECT_EQ(Run("0\n", {"list.txt"}), kExitCommandLine);
  EXPECT_TRUE(Says("Error In ComLine\n"));
  // A list file that does not exist ends the program with kExitFileNotFound.
  EXPECT_EQ(Run("0\n", {"L:none.txt"}), kExitFileNotFound);
  std::string many;
  for (int i = 0; i < 22; ++i) many += "a.dat\n";
  fs_.Add("many.txt", many);
  // Of 22 entries only 20 are loaded, and the lower-case prefix "l:" is accepted too.
  ASSERT_EQ(Run("0\n", {"l:many.txt"}), 0);
  EXPECT_TRUE(Says("Only the first 20 files of many.txt were loaded: the memory holds no more. Done.\n"));
  EXPECT_TRUE(Slot(20).occupied);
}

}  // namespace
}  // namespace tivro::graph
