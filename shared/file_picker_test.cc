#include "shared/file_picker.h"

#include <array>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "shared/file_picker_screen.h"

namespace tivro {
namespace {

// A console that keeps a picture of the screen each time a key is asked
// for, so a session's screens can be checked after it ended.
class SnapshotConsole : public FakeConsole {
 public:
  struct Screen {
    std::array<std::string, 25> rows;  // 1..24
    std::array<std::array<int, 81>, 25> fg{};  // [row][column] text colours
    int highlighted = 0;               // list row drawn black on white, 0 if none
    int highlight_fg = -1;
    int other_fg = -1, other_bg = -1;  // a list row that is not highlighted
  };
  using FakeConsole::FakeConsole;

  int ReadKey() override {
    Screen s;
    for (int r = 1; r <= kRows; ++r) {
      s.rows[r] = Row(r);
      for (int c = 1; c <= kCols; ++c) s.fg[r][c] = At(c, r).fg;
    }
    for (int r = 2; r <= 19; ++r) {
      if (At(2, r).bg == kWhite && At(40, r).bg == kWhite && At(79, r).bg == kWhite) {
        s.highlighted = r;
        s.highlight_fg = At(40, r).fg;
      } else if (At(70, r).ch != ' ') {  // a date is shown there
        s.other_fg = At(70, r).fg;
        s.other_bg = At(70, r).bg;
      }
    }
    screens.push_back(s);
    return FakeConsole::ReadKey();
  }

  std::vector<Screen> screens;
};

constexpr std::time_t kStamp = 1700000000;

std::string Name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "f%02d.dat", i);
  return name;
}

void AddFiles(VirtualFileSystem& fs, int count) {
  for (int i = 1; i <= count; ++i) fs.Add(Name(i), std::string(static_cast<std::size_t>(i), 'x'), kStamp);
}

TEST(ChooseFile, ATypedExistingNameReturnsAtOnceExpanded) {
  VirtualFileSystem fs;
  AddFiles(fs, 3);
  FakeConsole con("f02.dat\n");
  const PickedFile picked = ChooseFile(con, fs, "*.*");
  EXPECT_EQ(picked.name, "/work/f02.dat");
  EXPECT_FALSE(picked.cancelled);
  EXPECT_EQ(con.Clears(), 0);
  EXPECT_EQ(con.Transcript(), "f02.dat\n");
}

TEST(ChooseFile, ATypedNameThatIsNoFileIsSaidBeforeTheList) {
  VirtualFileSystem fs;
  AddFiles(fs, 3);
  FakeConsole con("f09.dat\n\x1b");
  EXPECT_TRUE(ChooseFile(con, fs, "*.*").cancelled);
  EXPECT_EQ(con.Transcript().rfind("f09.dat\nNo file f09.dat here: choose one from the list.\n", 0), 0u)
      << con.Transcript();
  EXPECT_GT(con.PausedMs(), 0);
}

TEST(ChooseFile, EdgeTestsTheNameAsTyped) {
  VirtualFileSystem fs;
  AddFiles(fs, 3);
  FakeConsole con("f02.dat\n");
  EXPECT_EQ(ChooseFile(con, fs, "*.*", {.expand_typed_name = false}).name, "f02.dat");
}

TEST(ChooseFile, KeySessionOverTwentyFiles) {
  VirtualFileSystem fs;
  AddFiles(fs, 20);
  // Enter on an empty line, then the plain-letter keys: Q PageDown, O End,
  // G Home, P Down, Enter.
  SnapshotConsole con("\nQOGP\r");
  const PickedFile picked = ChooseFile(con, fs, "*.*");
  EXPECT_EQ(picked.name, "f02.dat");
  EXPECT_FALSE(picked.cancelled);
  ASSERT_EQ(con.screens.size(), 5u);

  struct {
    const char* after;
    int top_entry;  // shown on row 2
    int selected;
  } expected[] = {{"start", 1, 1}, {"PageDown", 2, 19}, {"End", 3, 20}, {"Home", 1, 1}, {"Down", 1, 2}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].after);
    const auto& screen = con.screens[i];
    const int top = expected[i].top_entry;
    for (int row = 2; row <= 19; ++row) {
      const DirEntry entry{Name(top + row - 2), top + row - 2, kStamp};
      EXPECT_EQ(screen.rows[row], "\xBA" + PickerRowText(entry) + "\xBA") << row;
    }
    EXPECT_EQ(screen.highlighted, 2 + expected[i].selected - top);
    EXPECT_EQ(screen.highlight_fg, kBlack);
    EXPECT_EQ(screen.other_fg, kWhite);
    EXPECT_EQ(screen.other_bg, kBlack);
  }
  // Left with the screen cleared, in white on black.
  EXPECT_EQ(con.Clears(), 2);
  EXPECT_EQ(con.Row(2), "");
  EXPECT_EQ(con.TextColour(), kWhite);
  EXPECT_EQ(con.Background(), kBlack);
}

TEST(ChooseFile, TerminalKeySequencesActLikeTheLetters) {
  VirtualFileSystem fs;
  AddFiles(fs, 20);
  // PageDown, End, Home, Down, Up, Down as a terminal sends them; Enter as "\r".
  FakeConsole con("\n\x1b[6~\x1b[F\x1b[H\x1b[B\x1b[A\x1b[B\r");
  EXPECT_EQ(ChooseFile(con, fs, "*.*").name, "f02.dat");
  // Keys the list does not know are skipped.
  FakeConsole other("\nxK\x1b[C\x1b[5~S\r");
  EXPECT_EQ(ChooseFile(other, fs, "*.*").name, "f01.dat");
}

TEST(ChooseFile, FrameHelpAndFreeSpace) {
  VirtualFileSystem fs;
  AddFiles(fs, 2);
  fs.SetFreeSpace(987654321);
  SnapshotConsole con("\n\x1b");
  EXPECT_TRUE(ChooseFile(con, fs, "*.*").cancelled);
  const auto& rows = con.screens.at(0).rows;
  const std::string edge(78, '\xCD');
  EXPECT_EQ(rows[1], "\xC9" + edge.substr(0, 34) + " /work " + edge.substr(0, 37) + "\xBB");
  EXPECT_EQ(rows[20], "\xCC" + edge + "\xB9");
  EXPECT_EQ(rows[24], "\xC8" + edge + "\xBC");
  EXPECT_EQ(rows[22], "\xBA" + std::string(78, ' ') + "\xBA");
  EXPECT_EQ(rows[21].substr(8, 62), PickerHelpText());
  EXPECT_EQ(PickerHelpText().substr(15, 4), "\x1B\x18\x19\x1A");
  const std::string free = "Free Space on Disk: 987654321 Bytes";
  EXPECT_EQ(rows[23].substr((80 - free.size()) / 2 - 1, free.size()), free);
  // Keys in light red, their meaning in white; the frame in yellow.
  const auto& fg = con.screens.at(0).fg;
  EXPECT_EQ(fg[21][9], kLightRed);   // ENTER
  EXPECT_EQ(fg[21][15], kWhite);     // Select
  EXPECT_EQ(fg[21][24], kLightRed);  // the arrows
  EXPECT_EQ(fg[21][67], kWhite);     // Exit
  EXPECT_EQ(fg[10][1], kYellow);
  EXPECT_EQ(fg[1][37], kYellow);     // the directory
}

TEST(ChooseFile, EmptyListAndEscLeaveWithTheCancelFlag) {
  VirtualFileSystem fs;
  AddFiles(fs, 3);
  FakeConsole enter_on_nothing("missing.dat\n\r");
  const PickedFile none = ChooseFile(enter_on_nothing, fs, "*.chi");
  EXPECT_TRUE(none.cancelled);
  EXPECT_EQ(none.name, "");
  FakeConsole esc("\nP\x1b");
  EXPECT_TRUE(ChooseFile(esc, fs, "*.*").cancelled);
}

TEST(ChooseFile, ListsMoreThanAThousandFiles) {
  VirtualFileSystem fs;
  for (int i = 0; i < 1205; ++i) fs.Add("s" + std::to_string(10000 + i) + ".dat", "");
  FakeConsole con("\nO\r");
  EXPECT_EQ(ChooseFile(con, fs, "*.*").name, "s11204.dat");
}

TEST(PickerRowText, LongValuesKeepTheRowInsideTheFrame) {
  const DirEntry entry{std::string(40, 'a') + "_the_distinct_end.dat", 123456789012345, kStamp};
  const std::string row = PickerRowText(entry);
  EXPECT_EQ(row.size(), 78u);
  EXPECT_EQ(row.substr(0, 4), " ...");
  EXPECT_NE(row.find("_the_distinct_end.dat 123456789012345 "), std::string::npos);
  EXPECT_EQ(PickerRowText({"cu.xmu", 2385, kStamp}).size(), 78u);
}

}  // namespace
}  // namespace tivro
