/*
 * Builds the interactive plot: a starting data window that covers every occupied slot, a full
 * redraw of axes and curves, and the loop that reads single letters and hands one PlotView to the
 * key functions. The view's window, inverse and zero_line fields are what FullRedraw and ZeroKey
 * read, so a redraw always follows the current state. Each loop turn draws the axis titles again,
 * and the key line too while key_menu is set, before it waits for the next letter. MoveBy is the
 * arrow-key step that the legend and cursor keys share.
 */
#include "plotting/interactive_plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shared/numerics.h"

namespace tivro::graph {

PlotArea GraphPlotArea() { return PlotArea{100, 30, kGraphicsMaxX - 30, kGraphicsMaxY - 50}; }

namespace {

// Opens a span of zero so that the scale factors stay finite.
void OpenSpan(double& lo, double& hi) {
  if (lo < hi) return;
  // Worked through: lo = hi = 5 gives half 0.25 and a span of 4.75..5.25; lo = hi = 0 gives -1..1.
  const double half = lo == 0 ? 1.0 : std::fabs(lo) * 0.05;
  lo -= half;
  hi += half;
}

}  // namespace

DataWindow InitialWindow(const SpectrumMemory& memory) {
  // This default is used until a finite point is seen.
  DataWindow w{0, 1, -1, 1};
  bool any = false;
  for (int n : memory.Occupied()) {
    const MemorySlot& slot = memory[n];
    for (int i = 0; i < slot.count; ++i) {
      const double x = slot.x[static_cast<std::size_t>(i)];
      const double y = slot.y[static_cast<std::size_t>(i)];
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      // The first finite point seeds all four bounds, so the default window never widens the data
      // range.
      if (!any) {
        w = {x, x, y, y};
        any = true;
      }
      w.xmin = std::min(w.xmin, x);
      w.xmax = std::max(w.xmax, x);
      w.ymin = std::min(w.ymin, y);
      w.ymax = std::max(w.ymax, y);
    }
  }
  // Nothing is occupied, or every value is NaN or infinite.
  if (!any) return DataWindow{0, 1, -1, 1};
  OpenSpan(w.xmin, w.xmax);
  OpenSpan(w.ymin, w.ymax);
  return w;
}

Painter ViewPainter(GraphSession& s, const PlotView& v, PsSink* ps) {
  return v.inverse ? Painter{s.g, ps, 0, 15} : Painter{s.g, ps, 15, 0};
}

void FullRedraw(GraphSession& s, const PlotView& v, PsSink* ps) {
  Graphics& g = s.g;
  g.SetViewport(Viewport{});
  g.ClearDevice();
  Painter p = ViewPainter(s, v, ps);
  ClearToPaper(p);
  g.SetColour(p.ink);
  const PlotArea a = GraphPlotArea();
  drawAxes(p, v.window, a);
  // A marker size of two pixels, converted to data units; for example, an X window 0..5 over 669
  // pixels gives 2 * 5 / 669, about 0.015.
  const double marker_x = (v.window.xmax - v.window.xmin) * 2 / (a.right - a.left);
  const double marker_y = (v.window.ymax - v.window.ymin) * 2 / (a.bottom - a.top);
  // The PostScript colour index starts from the sink's current one (1 without a sink). Each slot's
  // choice feeds the next slot's and is stored in the sink before that curve is drawn.
  int colour_index = ps ? ps->colour_index : 1;
  for (int n : s.memory.Occupied()) {
    const MemorySlot& slot = s.memory[n];
    colour_index = PsColourIndexFor(slot.colour, colour_index);
    if (ps) ps->colour_index = colour_index;
    const CurveStyle style{0, slot.figure, InkFor(p, slot.colour), slot.fillShade};
    // Every point from 0 to count-1 is passed, so slots with no points draw an empty range.
    drawCurve(p, style, 0, slot.count - 1, slot.x, slot.y, v.window, marker_x, marker_y, a);
  }
  g.SetColour(p.ink);
  g.Flush();
}

bool ZeroLineRow(const DataWindow& w, const PlotArea& a, int& row) {
  // The check is strict, so a window that starts or ends at 0 gets no zero line.
  if (!(w.ymin < 0 && w.ymax > 0)) return false;
  // Linear map of y = 0 onto the rows; for example, Y -1..1 on rows 30..549 gives -519/2 + 549 =
  // 289.5, which rounds to 290.
  row = Round(w.ymin * (a.bottom - a.top) / (w.ymax - w.ymin) + a.bottom);
  return true;
}

Pixel MoveBy(MoveRect& r, int arrow, int step, const MoveBounds& b) {
  Pixel d;
  if (arrow == kKeyUp && r.y1 - step > b.top) d.y = -step;
  // The -5 lets the bottom edge go up to 4 pixels past b.bottom: y2 = 545 with step 8 passes,
  // because 548 < 549, and ends at 553.
  if (arrow == kKeyDown && r.y2 + step - 5 < b.bottom) d.y = step;
  if (arrow == kKeyLeft && r.x1 - step > b.left) d.x = -step;
  if (arrow == kKeyRight && r.x2 + step < b.right) d.x = step;
  // At most one of d.x and d.y is non-zero; any other key leaves the rectangle unchanged.
  r.x1 += d.x;
  r.x2 += d.x;
  r.y1 += d.y;
  r.y2 += d.y;
  return d;
}

namespace {

constexpr const char* kKeyLine = "Scale   Legend   Axis   Cursor   Zero   PrtScr   Inverse   Quit";
// This line is drawn at the same origin over the key line in colour 12; its blanks leave the rest
// of each word in the ink colour.
constexpr const char* kKeyInitials = "S       L        A      C        Z      P        I         Q   ";

void DrawKeyLine(GraphSession& s, const PlotView& v) {
  Graphics& g = s.g;
  const Painter p = ViewPainter(s, v, nullptr);
  const TextStyle kept = g.GetTextStyle();
  g.SetTextStyle({kSansSerifFont, kHorizontal, 1});
  const int x = (kGraphicsMaxX - g.TextWidth(kKeyLine)) / 2;
  g.SetColour(p.ink);
  g.OutTextXY(x, 2, kKeyLine);
  g.SetColour(12);
  g.OutTextXY(x, 2, kKeyInitials);
  g.SetColour(p.ink);
  g.SetTextStyle(kept);
}

// Keys until one of the plot's letters; a blank toggles the key line.
char ReadPlotKey(Console& con, PlotView& v) {
  for (;;) {
    const int key = con.ReadKey();
    // A code of 0 is followed by the extended key's second code, which is read and dropped.
    if (key == 0) {
      con.ReadKey();
      continue;
    }
    if (key == ' ') {
      // Only the flag changes. The key line is drawn again only after a letter returns and the
      // plot loop comes round.
      v.key_menu = !v.key_menu;
      continue;
    }
    const char upper = static_cast<char>(std::toupper(key & 0xFF));
    // The key < 256 test stops codes above a byte from matching through their low byte.
    if (key < 256 && std::string_view("ACILPQSZ").find(upper) != std::string_view::npos) return upper;
  }
}

void ZeroKey(GraphSession& s, PlotView& v) {
  int row = 0;
  const PlotArea a = GraphPlotArea();
  // The flag is set only when a zero row exists, so a refused Z leaves it clear.
  if (!ZeroLineRow(v.window, a, row)) return;
  v.zero_line = true;
  const int kept = s.g.GetColour();
  s.g.SetColour(3);
  s.g.Line(a.left, row, a.right, row);
  s.g.SetColour(kept);
  s.g.Flush();
}

}  // namespace

void RunInteractivePlot(GraphSession& s) {
  PlotView v;
  v.window = InitialWindow(s.memory);
  FullRedraw(s, v, nullptr);
  for (;;) {
    s.g.SetViewport(Viewport{});
    Painter p = ViewPainter(s, v, nullptr);
    s.g.SetColour(p.ink);
    drawAxisTitles(p, s.x_title, s.y_title, GraphPlotArea());
    if (v.key_menu) DrawKeyLine(s, v);
    s.g.Flush();
    switch (ReadPlotKey(s.con, v)) {
      case 'S': ScaleKey(s, v); break;
      case 'L': LegendKey(s, v); break;
      case 'A': AxisKey(s); break;
      case 'C': CursorKey(s, v); break;
      case 'Z': ZeroKey(s, v); break;
      case 'P': PrintKey(s, v); break;
      case 'I':
        v.inverse = !v.inverse;
        FullRedraw(s, v, nullptr);
        // FullRedraw cleared the picture, so a zero line that was shown is drawn again in the new
        // colours.
        if (v.zero_line) ZeroKey(s, v);
        break;
      case 'Q': return;
      default: break;
    }
  }
}

}  // namespace tivro::graph
