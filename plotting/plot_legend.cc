// Keys L (legend and the figure of each spectrum) and C (cross-hair
// cursor) of the interactive plot.
#include <algorithm>
#include <cctype>
#include <string>

#include "plotting/graph_text_input.h"
#include "plotting/interactive_plot.h"
#include "shared/number_format.h"
#include "shared/numerics.h"
#include "shared/text_scanner.h"

namespace tivro::graph {
namespace {

// Legend names longer than this are cut, so that the legend box fits in
// the plot area whatever the names.
constexpr std::size_t kLegendNameChars = 60;
// Names in the figure dialogue stop before its answer column.
constexpr std::size_t kDialogueNameChars = 22;

// Reads keys for a moving box: digits set the step, arrows move it.
// Returns the key that is neither (0 for none yet).
int MoveKey(Console& con, int& step, int& arrow) {
  // A zero key starts an extended key, whose code the second read gives as the arrow; digits 1 to
  // 9 become the step. In both cases 0 is returned, so callers act on the arrow or step and wait
  // again.
  arrow = 0;
  const int key = con.ReadKey();
  if (key == 0) {
    arrow = con.ReadKey();
    return 0;
  }
  if (key >= '1' && key <= '9') {
    step = key - '0';
    return 0;
  }
  return key;
}

// The box is 8 units per character of the longest capped name plus 36 wide, and 10 per name plus
// 28 high, with its right edge at 590. A longest name of 10 characters gives w = 116 and a box
// from 474 to 590.
void ShowLegend(GraphSession& s, const std::vector<int>& slots) {
  std::size_t longest = 0;
  for (int n : slots) longest = std::max(longest, std::min(s.memory[n].name.size(), kLegendNameChars));
  const int w = 8 * static_cast<int>(longest) + 36;
  const int m = static_cast<int>(slots.size());
  OpenPopup(s.windows, 590 - w, 25, 590, Round(10.0 * m) + 28);
  s.g.SetColour(15);
  Painter p{s.g, nullptr, 15, 0};
  for (int k = 0; k < m; ++k) {
    const MemorySlot& slot = s.memory[slots[static_cast<std::size_t>(k)]];
    const int row = Round(10.0 * k) + 2;
    s.g.OutTextXY(27, row, slot.name.substr(0, kLegendNameChars));
    // The sample uses the memory number's default colour from SlotColour, not slot.colour.
    const CurveStyle style{0, slot.figure, SlotColour(slots[static_cast<std::size_t>(k)]), slot.fillShade};
    drawFigure(p, style, {6, row + 4}, {13, row + 4}, 3, 3, row + 8, PlotArea{});
  }
  s.g.Flush();
  const PlotArea a = GraphPlotArea();
  const MoveBounds bounds{a.left, a.right, a.top, a.bottom};
  int step = 5;
  // Arrows move the box within the plot area; space closes it, and Enter leaves it drawn.
  for (;;) {
    int arrow = 0;
    const int key = MoveKey(s.con, step, arrow);
    if (key == ' ') {
      ClosePopup(s.windows);
      return;
    }
    if (key == kKeyEnter) return;  // the legend stays on the picture
    if (arrow == 0) continue;
    // The box's current rectangle is read back on each arrow, so moves accumulate. MovWindow is
    // skipped when MoveBy allows no displacement.
    const GraphWindow r = SizeWindow(s.windows, 1);
    MoveRect rect{r.x1, r.y1, r.x2, r.y2};
    const Pixel d = MoveBy(rect, arrow, step, bounds);
    if (d.x != 0 || d.y != 0) MovWindow(s.windows, 1, d.x, d.y);
    s.g.Flush();
  }
}

// Asks at (x, row) until the answer's first letter is one of `allowed`.
char AskLetter(GraphSession& s, int x, int row, std::string_view allowed) {
  // An empty answer asks again; the first letter is upper-cased, so "y" counts as "Y".
  for (;;) {
    ClearTextCells(s.g, x, row, 26);
    const std::string a = graphTextInput(s.con, s.g, x, row, "");
    if (a.empty()) continue;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(a[0])));
    if (allowed.find(c) != std::string_view::npos) return c;
  }
}

// The first blank-separated word must parse as an integer from 1 to kFigureMax; anything else
// clears the 8 cells and asks again.
int AskFigure(GraphSession& s, int x, int row) {
  for (;;) {
    ClearTextCells(s.g, x, row, 8);
    const std::string a = graphTextInput(s.con, s.g, x, row, "");
    const auto b = a.find_first_not_of(' ');
    int figure = 0;
    if (b != std::string::npos && ParseInt(a.substr(b, a.find(' ', b) - b), figure) && figure >= 1 &&
        figure <= kFigureMax) {
      return figure;
    }
  }
}

// Names are listed at rows 12, 22 and so on. Each memory is then asked for a letter at column 187
// and, for Y only, a figure at column 410 on its own row. The screen is redrawn only after the
// last answer.
void SetFigures(GraphSession& s, PlotView& v, const std::vector<int>& slots) {
  const int m = static_cast<int>(slots.size());
  OpenPopup(s.windows, 150, 15, 640, 10 * m + 27);
  s.g.SetColour(15);
  s.g.OutTextXY(2, 2, " File       On(Y)/Off(N)/Old(O)/AsBefore(A)   Figure(1-12)  ");
  for (int k = 1; k <= m; ++k) {
    s.g.OutTextXY(2, Round(10.0 * k) + 2, s.memory[slots[static_cast<std::size_t>(k - 1)]].name.substr(0, kDialogueNameChars));
  }
  s.g.Flush();
  for (int k = 1; k <= m; ++k) {
    const int n = slots[static_cast<std::size_t>(k - 1)];
    const int row = Round(10.0 * k) + 2;
    MemorySlot& slot = s.memory[n];
    // A is offered only from memory 2 on, because it copies memory n - 1, which is read whether or
    // not that memory is occupied.
    switch (AskLetter(s, 187, row, n >= 2 ? "YNOA" : "YNO")) {
      case 'Y':
        // Y also resets the shade to 0 and the colour to the memory number's default.
        slot.figure = AskFigure(s, 410, row);
        slot.fillShade = 0;
        slot.colour = SlotColour(n);
        break;
      case 'N': slot.figure = 0; break;
      case 'A': {
        const MemorySlot& before = s.memory[n - 1];
        slot.figure = before.figure;
        slot.colour = before.colour;
        slot.fillShade = before.figure;
        break;
      }
      default: break;  // O: as it was
    }
  }
  ClosePopup(s.windows);
  FullRedraw(s, v, nullptr);
}

}  // namespace

// Does nothing when no memory is occupied. Otherwise, 1 shows the legend of the occupied memories
// and 2 asks for their figures.
void LegendKey(GraphSession& s, PlotView& v) {
  const std::vector<int> slots = s.memory.Occupied();
  if (slots.empty()) return;
  OpenPopup(s.windows, 80, 15, 243, 37);
  s.g.SetColour(15);
  s.g.OutTextXY(2, 2, " 1. See Old Legend");
  s.g.OutTextXY(2, 12, " 2. Enter New Legend");
  s.g.Flush();
  const char choice = WaitForKey(s.con, "12");
  ClosePopup(s.windows);
  if (choice == '1') {
    ShowLegend(s, slots);
  } else {
    SetFigures(s, v, slots);
  }
}

namespace {

const std::string kCursorHelp = std::string("Use ") + "\x1b\x18\x19\x1a" +
                                " keys to move cursor and press SPACE to finish.";

// The text is centred on the screen width at row 14 in the sans-serif font. The text style is
// restored afterwards, while the colour is left at 15.
void CursorHelp(Graphics& g, int colour) {
  const TextStyle kept = g.GetTextStyle();
  g.SetTextStyle({kSansSerifFont, kHorizontal, 1});
  g.SetColour(colour);
  g.OutTextXY((kGraphicsMaxX - g.TextWidth(kCursorHelp)) / 2, 14, kCursorHelp);
  g.SetColour(15);
  g.SetTextStyle(kept);
  g.Flush();
}

}  // namespace

// Each pass opens a box at the cursor with a marker and its data coordinates, waits for a key and
// closes the box, so the picture under it returns before any move.
void CursorKey(GraphSession& s, const PlotView& v) {
  CursorHelp(s.g, 14);
  const PlotArea a = GraphPlotArea();
  const MoveBounds bounds{a.left - 4, a.right + 8, a.top - 4, a.bottom + 16};
  const DataWindow& w = v.window;
  int x = 300, y = 104, step = 5;
  Painter p{s.g, nullptr, 15, 0};
  for (;;) {
    OpenPopup(s.windows, x - 4, y - 4, x + 66, y + 16);
    drawFigure(p, CurveStyle{0, 3, 15, 0}, {4, 4}, {4, 4}, 4, 4, 0, PlotArea{});
    // Pixels map linearly to data across the plot area. y is measured up from a.bottom because
    // screen rows grow downward, so x = a.left gives xmin and y = a.bottom gives ymin.
    const double dx = w.xmin + (w.xmax - w.xmin) * (x - a.left) / (a.right - a.left);
    const double dy = w.ymin + (w.ymax - w.ymin) * (a.bottom - y) / (a.bottom - a.top);
    s.g.SetColour(15);
    // The y value is written above the x value, each 7 wide with 3 decimals.
    s.g.OutTextXY(10, 0, FormatFixed(dy, 7, 3));
    s.g.OutTextXY(0, 10, FormatFixed(dx, 7, 3));
    s.g.SetViewport(Viewport{});
    s.g.Flush();
    int arrow = 0;
    const int key = MoveKey(s.con, step, arrow);
    ClosePopup(s.windows);
    if (key == ' ') break;
    if (arrow == 0) continue;
    MoveRect r{x - 4, y - 4, x + 66, y + 16};
    const Pixel d = MoveBy(r, arrow, step, bounds);
    x += d.x;
    y += d.y;
  }
  CursorHelp(s.g, v.inverse ? 15 : 0);  // erased in the paper colour
}

}  // namespace tivro::graph
