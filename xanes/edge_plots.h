// The plots of TIVROEDGE: the spectrum against energy with its markers and
// the file title, and the two-panel cursor display of the XANES range
// (spectrum above, first and second derivatives below).
#ifndef TIVRO_XANES_EDGE_PLOTS_H_
#define TIVRO_XANES_EDGE_PLOTS_H_

#include <span>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shared/plot_engine.h"
#include "xanes/xanes_numerics.h"

namespace tivro {

// The plot area of the energy plots: (100, 30)-(749, 549).
PlotArea EdgePlotArea();

struct EdgeMarker {
  double energy = 0;
  const char* label = "";  // "E_1", "E_0", "E_2"; "" draws the line only
};

struct EdgeCurve {
  std::span<const double> y;
  int colour = kLightBlue;
};

// Smallest and largest value of the curves (finite values only).
struct YRange {
  double min = 0, max = 0;
};
YRange RangeOfCurves(const std::vector<std::span<const double>>& curves);

// Column of energy e for the x-range first..last.
int EnergyColumn(double e, double first, double last, const PlotArea& area);

// "File: NAME" in the triplex font at size 2 on top, in `colour`.
void DrawFileTitle(Graphics& g, const std::string& file_title, int colour);

// Energy plot over E[0]..E[last] and ymin..ymax, frame in cyan, axis
// titles, curves, markers (yellow lines across the area, labelled) and the
// file title.  Does not clear the window.
void DrawEnergyPlot(Graphics& g, const PlotArea& area, const std::string& file_title, int title_colour,
                    std::span<const double> E, const std::vector<EdgeCurve>& curves, YRange y,
                    const std::vector<EdgeMarker>& markers);

// A yellow vertical line across the plot area at energy e.
void DrawRangeLine(Graphics& g, const PlotArea& area, std::span<const double> E, double e);

// The cursor display: both panels and the help line, then the cursor at
// `cur` (from 1).  CursorFrame() redraws the curves and moves the cursor
// from `old_cur` (erased) to `cur`.
struct CursorPanels {
  PlotArea upper, lower;
  DataWindow upper_window, lower_window;
};
CursorPanels DrawCursorDisplay(Graphics& g, const std::string& file_title, const XanesGrid& grid);
void DrawCursorFrame(Graphics& g, const CursorPanels& p, const XanesGrid& grid, int old_cur, int cur);
// "Cursor position: " + u in 10.2 + " eV", erased when `colour` is black.
void DrawCursorText(Graphics& g, double u, int colour);

}  // namespace tivro

#endif  // TIVRO_XANES_EDGE_PLOTS_H_
