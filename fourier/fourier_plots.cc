/*
 * Stores the axis titles and two helpers: RedrawPlot repaints a whole plot from PlotCurve spans,
 * and RangeOf finds the smallest and largest value over several curves.
 */
#include "fourier/fourier_plots.h"

#include <algorithm>
#include <limits>

#include "platform/console.h"

namespace tivro {

const char* const kTitleK = "Wavenumber k (1/\x8F)";
const char* const kTitleR = "Distance R (\x8F)";
const char* const kTitleExafs = "EXAFS";
const char* const kTitleFT = "Fourier Transform";

void RedrawPlot(Graphics& g, const PlotArea& area, const DataWindow& window,
                const std::string& x_title, const std::string& y_title,
                const std::vector<PlotCurve>& curves) {
  g.ClearDevice();
  g.SetColour(kCyan);
  drawAxes(g, /*zero_line=*/true, window, area);
  drawAxisTitles(g, 0, x_title, y_title, area);
  for (const PlotCurve& c : curves) {
    // Empty curves are skipped; every other curve is drawn over its whole length, with y read at
    // the same indices as x.
    if (c.x.empty()) continue;
    Curve curve;
    curve.figure = c.figure;
    curve.colour = c.colour;
    curve.first = 0;
    curve.last = static_cast<int>(c.x.size()) - 1;
    curve.x = c.x;
    curve.y = c.y;
    drawCurve(g, curve, window, area);
  }
  g.Flush();
}

Range RangeOf(std::initializer_list<std::span<const double>> values) {
  Range r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (std::span<const double> v : values) {
    for (double y : v) {
      r.min = std::min(r.min, y);
      r.max = std::max(r.max, y);
    }
  }
  // With no values the two infinities stay crossed, so the result falls back to {0, 0}. std::min
  // and std::max keep the running value when y is NaN, so NaN points are ignored.
  if (r.min > r.max) r = Range{};
  return r;
}

}  // namespace tivro
