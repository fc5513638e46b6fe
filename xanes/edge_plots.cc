/*
 * Draws the TIVROEDGE plots on a Graphics device: energy plots of a spectrum with yellow marker
 * lines and a file title, and the two-panel cursor display of the XANES grid. EnergyColumn maps
 * every energy linearly from first..last onto area.left..area.right. DrawCursorDisplay clears the
 * screen and draws frames, axes and the help line. It returns the panel areas and data windows
 * that DrawCursorFrame reuses on each key press. DrawCursorFrame erases the previous cursor by
 * redrawing its lines and text in black, then draws the curves and the new cursor in yellow. Text
 * styles are saved and restored around each text.
 */
#include "xanes/edge_plots.h"

#include <algorithm>
#include <cmath>

#include "platform/console.h"
#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

const char* const kTitleEnergy = "Energy E (eV)";
const char* const kTitleAbsorption = "Absorption (arb.units)";
const char* const kTitlePanels = " 1st & 2nd Deriv.    Absorption";
const char* const kHelpLine = "Use ARROW KEYS (+Ctrl) to move cursor or press ENTER to finish";

// A data window the engine can draw even for a flat curve.
DataWindow Window(double x0, double x1, YRange y) {
  // A flat curve, with max equal to min, is widened by one on each side, so 2..2 becomes 1..3 and
  // the window never has zero height. An x-range that is empty or reversed likewise becomes
  // x0..x0+1.
  if (!(y.max > y.min)) {
    y.min -= 1;
    y.max += 1;
  }
  if (!(x1 > x0)) x1 = x0 + 1;
  return {x0, x1, y.min, y.max};
}

void DrawOne(Graphics& g, std::span<const double> x, std::span<const double> y, int colour,
             const DataWindow& w, const PlotArea& area) {
  // Nothing is drawn for an empty curve or for x and y of different lengths. c.last is the index
  // of the last point.
  if (x.empty() || y.size() != x.size()) return;
  Curve c;
  c.colour = colour;
  c.last = static_cast<int>(x.size()) - 1;
  c.x = x;
  c.y = y;
  drawCurve(g, c, w, area);
}

}  // namespace

PlotArea EdgePlotArea() {
  PlotArea a;
  a.left = 100;
  a.top = 30;
  a.right = kGraphicsMaxX - 50;
  a.bottom = kGraphicsMaxY - 50;
  return a;
}

YRange RangeOfCurves(const std::vector<std::span<const double>>& curves) {
  // The range starts at +inf and -inf so the first finite value sets both bounds. With no finite
  // value at all, it falls back to 0..1.
  YRange r{INFINITY, -INFINITY};
  for (const auto& c : curves) {
    for (double v : c) {
      if (!std::isfinite(v)) continue;
      r.min = std::min(r.min, v);
      r.max = std::max(r.max, v);
    }
  }
  if (!std::isfinite(r.min)) r = {0, 1};
  return r;
}

int EnergyColumn(double e, double first, double last, const PlotArea& area) {
  // Example: 8950 on 8900..9100 with area 100..749 gives 50*649/200 = 162.25, which rounds to 162,
  // so the column is 262. first and last must differ.
  return Round((e - first) * (area.right - area.left) / (last - first) + area.left);
}

void DrawFileTitle(Graphics& g, const std::string& file_title, int colour) {
  const TextStyle old = g.GetTextStyle();
  g.SetTextStyle({kTriplexFont, kHorizontal, 2});
  g.SetColour(colour);
  g.OutTextXY((kGraphicsMaxX - g.TextWidth(file_title)) / 2, 5, "File: " + file_title);
  g.SetTextStyle(old);
}

void DrawEnergyPlot(Graphics& g, const PlotArea& area, const std::string& file_title, int title_colour,
                    std::span<const double> E, const std::vector<EdgeCurve>& curves, YRange y,
                    const std::vector<EdgeMarker>& markers) {
  // Fewer than two energies give no x-range, so nothing at all is drawn.
  if (E.size() < 2) return;
  const DataWindow w = Window(E.front(), E.back(), y);
  g.SetColour(kCyan);
  drawAxes(g, false, w, area);
  drawAxisTitles(g, 0, kTitleEnergy, kTitleAbsorption, area);
  for (const EdgeCurve& c : curves) DrawOne(g, E, c.y, c.colour, w, area);
  const TextStyle old = g.GetTextStyle();
  g.SetTextStyle({kTriplexFont, kHorizontal, 1});
  for (const EdgeMarker& m : markers) {
    const int x = EnergyColumn(m.energy, E.front(), E.back(), area);
    g.SetColour(kYellow);
    g.Line(x, area.top, x, area.bottom);
    g.OutTextXY(x - 26, area.top + 15, m.label);
  }
  g.SetTextStyle(old);
  DrawFileTitle(g, file_title, title_colour);
}

void DrawRangeLine(Graphics& g, const PlotArea& area, std::span<const double> E, double e) {
  const int x = EnergyColumn(e, E.front(), E.back(), area);
  g.SetColour(kYellow);
  g.Line(x, area.top, x, area.bottom);
}

CursorPanels DrawCursorDisplay(Graphics& g, const std::string& file_title, const XanesGrid& grid) {
  CursorPanels p;
  PlotArea a = EdgePlotArea();
  a.bottom = kGraphicsMaxY - 100;
  // H is half the shortened bottom. With bottom 499, H is 249, so the upper panel spans 30..249
  // and the lower panel spans 289..508, 10 pixels lower than H apart.
  const int H = a.bottom / 2;
  p.upper = {a.left, a.top, a.right, H};
  p.lower = {a.left, a.top + H + 10, a.right, 2 * H + 10};
  // Each panel gets its own y-window. The spectrum has one alone, and both derivatives share one
  // so they are drawn on the same scale.
  p.upper_window = Window(grid.u.front(), grid.u.back(), RangeOfCurves({grid.v}));
  p.lower_window = Window(grid.u.front(), grid.u.back(), RangeOfCurves({grid.d1, grid.d2}));
  g.ClearDevice();
  g.SetColour(kCyan);
  g.Rectangle(p.upper.left, p.upper.top, p.upper.right, p.upper.bottom);
  drawAxes(g, false, p.upper_window, p.upper);
  g.SetColour(kCyan);
  g.Rectangle(p.lower.left, p.lower.top, p.lower.right, p.lower.bottom);
  drawAxes(g, false, p.lower_window, p.lower);
  // One set of axis titles covers the span of both panels, from the top of the upper to the bottom
  // of the lower.
  drawAxisTitles(g, 0, kTitleEnergy, kTitlePanels, PlotArea{a.left, a.top, a.right, p.lower.bottom});
  DrawFileTitle(g, file_title, kLightRed);
  const TextStyle old = g.GetTextStyle();
  g.SetTextStyle({kTriplexFont, kHorizontal, 1});
  g.SetColour(kWhite);
  g.OutTextXY((kGraphicsMaxX - g.TextWidth(kHelpLine)) / 2, kGraphicsMaxY - 40, kHelpLine);
  g.SetTextStyle(old);
  return p;
}

namespace {

void CursorLines(Graphics& g, const CursorPanels& p, const XanesGrid& grid, int cur, int colour) {
  // cur counts from 1. Both panels share left and right, so the upper panel's column serves for
  // both lines.
  const int x = EnergyColumn(grid.u[cur - 1], grid.u.front(), grid.u.back(), p.upper);
  g.SetColour(colour);
  // The lines stay 5 pixels inside each frame so neither the frame nor the erasing black line
  // touches its edge.
  g.Line(x, p.upper.top + 5, x, p.upper.bottom - 5);
  g.Line(x, p.lower.top + 5, x, p.lower.bottom - 5);
}

}  // namespace

void DrawCursorText(Graphics& g, double u, int colour) {
  const TextStyle old = g.GetTextStyle();
  g.SetTextStyle({kTriplexFont, kHorizontal, 2});
  const std::string text = "Cursor position: " + FormatFixed(u, 10, 2) + " eV";
  g.SetColour(colour);
  // Its top at y = maximum y - 20 would put the lower half of the letters
  // (20 pixels high at size 2) below the window's edge, and centring it on
  // that line touches the help line above: it ends one pixel above the edge.
  g.OutTextXY((kGraphicsMaxX - g.TextWidth(text)) / 2, kGraphicsMaxY - 1 - g.TextHeight(text), text);
  g.SetTextStyle(old);
}

void DrawCursorFrame(Graphics& g, const CursorPanels& p, const XanesGrid& grid, int old_cur, int cur) {
  // old_cur is 0 on the first frame, which means there is no earlier cursor to erase.
  if (old_cur >= 1) {
    CursorLines(g, p, grid, old_cur, kBlack);
    DrawCursorText(g, grid.u[old_cur - 1], kBlack);
  }
  // The black erasing lines cut gaps through the curves, so all three are drawn again before the
  // new cursor goes on top.
  DrawOne(g, grid.u, grid.v, kLightBlue, p.upper_window, p.upper);
  DrawOne(g, grid.u, grid.d1, kLightBlue, p.lower_window, p.lower);
  DrawOne(g, grid.u, grid.d2, kLightGreen, p.lower_window, p.lower);
  CursorLines(g, p, grid, cur, kYellow);
  DrawCursorText(g, grid.u[cur - 1], kYellow);
  g.Flush();
}

}  // namespace tivro
