/*
 * Draws the extraction's plots: the energy plot with curves and yellow energy markers, the k-space
 * plot of the weighted signal, and a two-panel check that sets the signal and zero line in k
 * beside their Fourier transforms. Each drawing clears the device, builds a data window widened
 * when its height or width is zero, then draws axes, titles and curves. It ends by setting white,
 * restoring any text style it changed, and calling Flush. Curves whose length differs from the x
 * points are skipped.
 */
#include "extraction/extract_plots.h"

#include <string_view>

#include "fourier/fourier_plots.h"
#include "platform/console.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

const char* const kTitleEnergy = "Energy E (eV)";
const char* const kTitleAbsorption = "Absorption (arb.units)";

void DrawFileTitle(Graphics& g, const std::string& file_title) {
  const TextStyle old = g.GetTextStyle();
  // The title's style is changed only for this text; the caller's style is put back afterwards.
  g.SetTextStyle({kTriplexFont, kHorizontal, 2});
  const std::string text = "File: " + file_title;
  g.SetColour(kLightRed);
  g.OutTextXY((kGraphicsMaxX - g.TextWidth(file_title)) / 2, 5, text);
  g.SetTextStyle(old);
}

void DrawCurves(Graphics& g, std::span<const double> x, const std::vector<YCurve>& curves,
                const DataWindow& window, const PlotArea& area) {
  for (const YCurve& c : curves) {
    // Skips a curve when x is empty or the lengths differ, such as an empty vector for a fit not
    // yet made.
    if (x.empty() || c.y.size() != x.size()) continue;
    Curve curve;
    curve.colour = c.colour;
    // last is the index of the final point: 612 points give 611.
    curve.last = static_cast<int>(x.size()) - 1;
    curve.x = x;
    curve.y = c.y;
    drawCurve(g, curve, window, area);
  }
}

// A data window that the engine can draw even for a flat curve.
DataWindow Window(double x0, double x1, double y0, double y1) {
  // A zero height, a reversed range or a NaN (for which the comparison is false) gets one unit
  // added below and above, so y 2..2 becomes 1..3.
  if (!(y1 > y0)) {
    y0 -= 1;
    y1 += 1;
  }
  // A zero or reversed x span becomes one unit wide, starting at x0.
  if (!(x1 > x0)) x1 = x0 + 1;
  return {x0, x1, y0, y1};
}

std::string KTitleY(int n) { return "EXAFS CHI(k)k^" + std::to_string(n); }

// The axis titles as drawAxisTitles places them (font 3 at size 2, 12
// pixels a character), without its clearing of the strips left of and below
// the area: beside each other, one panel's clearing would wipe the other.
void PanelTitles(Graphics& g, const std::string& x_title, const std::string& y_title,
                 const PlotArea& a) {
  const TextStyle old = g.GetTextStyle();
  const double x_len = static_cast<double>(x_title.size()), y_len = static_cast<double>(y_title.size());
  g.SetTextStyle({kSansSerifFont, kHorizontal, 2});
  // The title is centred at 12 pixels a character plus two characters: a 13-character title in an
  // area 100..590 starts at (690 - 180) / 2 = 255, 24 pixels below the area.
  g.OutTextXY(Round((a.right + a.left - 12 * (x_len + 2)) / 2), a.bottom + 24, x_title);
  g.SetTextStyle({kSansSerifFont, kVertical, 2});
  // The y title runs vertically, 78 pixels left of the area, centred on its height at 12 pixels a
  // character.
  g.OutTextXY(a.left - 78, Round((a.bottom + a.top - 12 * y_len) / 2), y_title);
  g.SetTextStyle(old);
}

}  // namespace

// Fixed margins: 100 pixels on the left, 30 at the top, and 50 on the right and at the bottom.
PlotArea ExtractPlotArea() {
  PlotArea a;
  a.left = 100;
  a.top = 30;
  a.right = kGraphicsMaxX - 50;
  a.bottom = kGraphicsMaxY - 50;
  return a;
}

int MarkerColumn(double e, double first, double last, const PlotArea& area) {
  // Maps energy linearly onto columns: with first 8000, last 9000 and an area of 100..590, e =
  // 8500 gives 250 * 490 / 500 + 100 = 345.
  return Round((e - first) * (area.right - area.left) / (last - first) + area.left);
}

void DrawEnergyPlot(Graphics& g, const PlotArea& area, const std::string& file_title,
                    std::span<const double> E, const std::vector<YCurve>& curves, double ymin,
                    double ymax, const std::vector<EnergyMarker>& markers) {
  // Fewer than two points cannot set an x range, so nothing is drawn and the device is not
  // cleared.
  if (E.size() < 2) return;
  g.ClearDevice();
  const DataWindow w = Window(E.front(), E.back(), ymin, ymax);
  g.SetColour(kCyan);
  drawAxes(g, false, w, area);
  drawAxisTitles(g, 0, kTitleEnergy, kTitleAbsorption, area);
  DrawCurves(g, E, curves, w, area);
  for (const EnergyMarker& m : markers) {
    const int x = MarkerColumn(m.energy, E.front(), E.back(), area);
    g.SetColour(kYellow);
    g.Line(x, area.top, x, area.bottom);
    // Only the E_2 label goes to the right of its line; the others start 26 pixels to the left, so
    // E_0 and E_2 labels sit on opposite sides.
    const bool right = std::string_view(m.label) == "E_2";
    g.OutTextXY(right ? x + 4 : x - 26, area.top + 15, m.label);
  }
  DrawFileTitle(g, file_title);
  g.SetColour(kWhite);
  g.Flush();
}

void DrawKPlot(Graphics& g, const PlotArea& area, const std::string& file_title,
               std::span<const double> k, std::span<const double> chi_w, int n) {
  if (k.size() < 2) return;
  g.ClearDevice();
  const Range r = RangeOf({chi_w});
  const DataWindow w = Window(k.front(), k.back(), r.min, r.max);
  g.SetColour(kCyan);
  drawAxes(g, true, w, area);
  drawAxisTitles(g, 0, kTitleK, KTitleY(n), area);
  DrawCurves(g, k, {{chi_w, kLightBlue}}, w, area);
  DrawFileTitle(g, file_title);
  g.SetColour(kWhite);
  g.Flush();
}

void DrawFourierCheck(Graphics& g, const PlotArea& area, std::span<const double> k,
                      std::span<const double> chi_w, std::span<const double> mu0_3, int n,
                      const FTCheck& ft) {
  if (k.size() < 2) return;
  g.ClearDevice();
  // The split is at half of area.right: with right 590, h = 295; the left panel ends at 295, and
  // the right one runs from area.left + 295 to 590. Both panels are 20 pixels shorter.
  const int h = area.right / 2;
  PlotArea left = area, right = area;
  left.right = h;
  left.bottom = area.bottom - 20;
  right.left = area.left + h;
  right.right = 2 * h;
  right.bottom = area.bottom - 20;

  const Range r = RangeOf({chi_w, mu0_3});
  // Five percent of the y span is added above and below, and k is widened by 0.1 on each side.
  const double margin = 0.05 * (r.max - r.min);
  const DataWindow wl = Window(k.front() - 0.1, k.back() + 0.1, r.min - margin, r.max + margin);
  g.SetColour(kCyan);
  drawAxes(g, true, wl, left);
  PanelTitles(g, kTitleK, KTitleY(n), left);
  DrawCurves(g, k, {{chi_w, kLightBlue}, {mu0_3, kLightRed}}, wl, left);

  const Range f = RangeOf({ft.signal, ft.corrected});
  double fm = 0.05 * (f.max - f.min);
  // A flat transform would give a zero margin; 0.1 keeps the window's bottom at 0 instead of
  // letting Window widen it to -1.
  if (fm == 0) fm = 0.1;
  // The R axis is fixed at 0 to 4, whatever range ft.R covers.
  const DataWindow wr = Window(0, 4, 0, f.max + fm);
  g.SetColour(kCyan);
  drawAxes(g, false, wr, right);
  PanelTitles(g, kTitleR, kTitleFT, right);
  DrawCurves(g, ft.R, {{ft.signal, kLightBlue}, {ft.corrected, kLightGreen}}, wr, right);

  g.SetViewport(Viewport{});
  const TextStyle old = g.GetTextStyle();
  g.SetTextStyle({kTriplexFont, kHorizontal, 1});
  const std::string whole = "BLUE - experiment, RED - zero-line, GREEN  - FT with zero-line subtracted";
  // The legend is centred by the width of its whole text, then drawn piece by piece in its own
  // colours, each piece starting where the previous one's width ended.
  int x = (kGraphicsMaxX - g.TextWidth(whole)) / 2;
  const std::pair<const char*, int> pieces[] = {
      {"BLUE", kLightBlue}, {" - experiment, ", kCyan}, {"RED", kLightRed},
      {" - zero-line, ", kCyan}, {"GREEN", kGreen}, {" - FT with zero-line subtracted", kCyan}};
  for (const auto& [text, colour] : pieces) {
    g.SetColour(colour);
    g.OutTextXY(x, 2, text);
    x += g.TextWidth(text);
  }
  g.SetTextStyle(old);
  g.SetColour(kWhite);
  g.Flush();
}

}  // namespace tivro
