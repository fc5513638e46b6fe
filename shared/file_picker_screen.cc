#include "shared/file_picker_screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace tivro {
namespace {

constexpr int kCols = 80;
constexpr int kInner = kCols - 2;  // 78 columns between the side edges
// Code page 437 double-line box characters.
constexpr char kTopLeft = '\xC9';
constexpr char kHorizontal = '\xCD';
constexpr char kTopRight = '\xBB';
constexpr char kVertical = '\xBA';
constexpr char kTeeLeft = '\xCC';
constexpr char kTeeRight = '\xB9';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';

constexpr int kFirstListRow = 2;
constexpr int kSeparatorRow = 20;
constexpr int kHelpRow = 21;
constexpr int kFreeSpaceRow = 23;
constexpr int kBottomRow = 24;

// `text` cut to its last `width` characters behind "..." when longer.
std::string FitRight(const std::string& text, std::size_t width) {
  if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
  return "..." + text.substr(text.size() - (width - 3));
}

void EdgeRow(Console& con, int row, char left, char right) {
  con.GotoXY(1, row);
  con.Write(std::string(1, left) + std::string(kInner, kHorizontal) + std::string(1, right));
}

// `text` centred as the frame centres it: from column (80 - length) div 2,
// shortened at the front when it would not fit between the edges.
void CentredText(Console& con, int row, std::string text) {
  if (text.size() > static_cast<std::size_t>(kInner)) {
    text = "..." + text.substr(text.size() - (kInner - 3));
  }
  con.GotoXY(std::max(2, (kCols - static_cast<int>(text.size())) / 2), row);
  con.Write(text);
}

struct HelpPart {
  int colour;
  std::string text;
};

// The help line: keys in light red, what they do in white.
std::vector<HelpPart> HelpParts() {
  const std::string arrows{kArrowLeft, kArrowUp, kArrowDown, kArrowRight};
  return {{kLightRed, "ENTER"}, {kWhite, " Select   "}, {kLightRed, arrows + "/Home/End/PageUp/PageDown"},
          {kWhite, " Choose   "}, {kLightRed, "ESC"}, {kWhite, " Exit"}};
}

}  // namespace

std::string PickerHelpText() {
  std::string text;
  for (const HelpPart& part : HelpParts()) text += part.text;
  return text;
}

std::string PickerRowText(const DirEntry& entry) {
  // A size wider than its 10 columns takes them from the name, so the row
  // keeps its 78 characters.
  const std::string size = std::to_string(entry.size);
  const std::size_t size_width = std::max<std::size_t>(10, size.size());
  const std::size_t name_width = 48 - (size_width - 10);
  return " " + FitRight(entry.name, name_width) + " " + FitRight(size, size_width) + " " +
         FitRight(FormatTimeStamp(entry.mtime), 16) + " ";
}

void DrawPickerFrame(Console& con, const std::string& directory, std::int64_t free_bytes) {
  con.ClearScreen();
  con.SetBackground(kBlack);
  con.SetTextColour(kYellow);
  EdgeRow(con, 1, kTopLeft, kTopRight);
  for (int row = 2; row < kBottomRow; ++row) {
    if (row == kSeparatorRow) {
      EdgeRow(con, row, kTeeLeft, kTeeRight);
      continue;
    }
    con.GotoXY(1, row);
    con.Write(std::string(1, kVertical));
    con.GotoXY(kCols, row);
    con.Write(std::string(1, kVertical));
  }
  EdgeRow(con, kBottomRow, kBottomLeft, kBottomRight);
  CentredText(con, 1, " " + directory + " ");

  con.GotoXY((kCols - static_cast<int>(PickerHelpText().size())) / 2, kHelpRow);
  for (const HelpPart& part : HelpParts()) {
    con.SetTextColour(part.colour);
    con.Write(part.text);
  }
  con.SetTextColour(kWhite);
  CentredText(con, kFreeSpaceRow, "Free Space on Disk: " + std::to_string(free_bytes) + " Bytes");
}

void DrawPickerList(Console& con, const std::vector<DirEntry>& entries, const PickerState& state) {
  const std::int64_t last = std::min<std::int64_t>(LastShown(state), static_cast<std::int64_t>(entries.size()));
  for (std::int64_t p = state.first; p <= last; ++p) {
    const bool selected = p == state.selected;
    con.SetBackground(selected ? kWhite : kBlack);
    con.SetTextColour(selected ? kBlack : kWhite);
    con.GotoXY(2, kFirstListRow + static_cast<int>(p - state.first));
    con.Write(PickerRowText(entries[static_cast<std::size_t>(p - 1)]));
  }
  con.SetBackground(kBlack);
  con.SetTextColour(kWhite);
}

}  // namespace tivro
