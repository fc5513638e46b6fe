// The interactive plot (menu option 3): every spectrum in memory in one
// plot, driven by single keys, and comparePlot, the fixed plot of a data
// set with a computed curve that the operations show.
#ifndef TIVRO_PLOTTING_INTERACTIVE_PLOT_H_
#define TIVRO_PLOTTING_INTERACTIVE_PLOT_H_

#include <span>
#include <string>
#include <string_view>

#include "plotting/graph_drawing.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// The plot area of the interactive plot: (100, 30)-(769, 549).
PlotArea GraphPlotArea();

// One run of the interactive plot.
struct PlotView {
  DataWindow window;
  bool key_menu = true;    // the key line at the top
  bool zero_line = false;  // key Z
  bool inverse = false;    // key I: black on white, as the figure prints
};

// The data window that shows every point of every occupied slot (whatever
// its figure).  No slot: 0..1 by -1..1.  Non-finite values are left out.
// A span of zero (one point, or a flat spectrum alone) is opened by 5 %
// of the value on each side, or by 1 around zero, so the scale stays
// finite.
DataWindow InitialWindow(const SpectrumMemory& memory);

// The painter of the view: white on black, or black on white.
Painter ViewPainter(GraphSession& s, const PlotView& v, PsSink* ps);

// Clears the picture and draws the axes and every occupied slot in memory
// order, with the PostScript colour of each slot chosen from its colour.
void FullRedraw(GraphSession& s, const PlotView& v, PsSink* ps);

// The pixel row of y = 0, when 0 lies strictly inside the Y window.
bool ZeroLineRow(const DataWindow& w, const PlotArea& a, int& row);

// Runs the plot until Q.
void RunInteractivePlot(GraphSession& s);

// The keys, each in its own unit.
void ScaleKey(GraphSession& s, PlotView& v);
void AxisKey(GraphSession& s);
void LegendKey(GraphSession& s, PlotView& v);
void CursorKey(GraphSession& s, const PlotView& v);
void PrintKey(GraphSession& s, PlotView& v);

// A rectangle moved by the arrow keys inside bounds, for the legend and
// the cursor.
struct MoveRect {
  int x1, y1, x2, y2;
};
struct MoveBounds {
  int left, right, top, bottom;
};
// Applies one arrow key (kKeyUp, kKeyDown, kKeyLeft, kKeyRight) to `r` by
// `step` pixels where the bounds allow: up while y1 - step > top, down
// while y2 + step - 5 < bottom, left while x1 - step > left, right while
// x2 + step < right.  Returns the move made (0, 0 when none).
Pixel MoveBy(MoveRect& r, int arrow, int step, const MoveBounds& b);

// Data set (x1, y1) as small circles and, when `second` is set, the curve
// (x2, y2) as a line, with titles; waits for a key and returns it.
int comparePlot(GraphSession& s, std::span<const double> x1, std::span<const double> y1,
                std::span<const double> x2, std::span<const double> y2, bool second,
                std::string_view x_title, std::string_view y_title);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_INTERACTIVE_PLOT_H_
