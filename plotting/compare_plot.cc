// comparePlot: a data set with a computed curve, for the operations.
#include <algorithm>
#include <cmath>

#include "plotting/interactive_plot.h"

namespace tivro::graph {
namespace {

void Widen(std::span<const double> v, double& lo, double& hi, bool& any) {
  for (double a : v) {
    if (!std::isfinite(a)) continue;
    if (!any) lo = hi = a;
    any = true;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
}

}  // namespace

int comparePlot(GraphSession& s, std::span<const double> x1, std::span<const double> y1,
                std::span<const double> x2, std::span<const double> y2, bool second,
                std::string_view x_title, std::string_view y_title) {
  DataWindow w{0, 1, -1, 1};
  bool any_x = false, any_y = false;
  Widen(x1, w.xmin, w.xmax, any_x);
  Widen(y1, w.ymin, w.ymax, any_y);
  if (second) {
    Widen(x2, w.xmin, w.xmax, any_x);
    Widen(y2, w.ymin, w.ymax, any_y);
  }
  // The factor applies to the values: room above a positive maximum and
  // below a negative minimum.
  w.ymax *= 1.1;
  w.ymin *= 1.1;
  for (double* lo : {&w.xmin, &w.ymin}) {
    double* hi = lo == &w.xmin ? &w.xmax : &w.ymax;
    if (*lo < *hi) continue;  // a zero span would make the scale infinite
    const double half = *lo == 0 ? 1.0 : std::fabs(*lo) * 0.05;
    *lo -= half;
    *hi += half;
  }
  Graphics& g = s.g;
  g.SetViewport(Viewport{});
  g.ClearDevice();
  const PlotArea a{100, 30, kGraphicsMaxX - 50, kGraphicsMaxY - 60};
  Painter p{g, nullptr, 15, 0};
  g.SetColour(15);
  drawAxes(p, w, a);
  drawAxisTitles(p, x_title, y_title, a);
  const int n1 = static_cast<int>(std::min(x1.size(), y1.size()));
  drawCurve(p, CurveStyle{1, 7, 2, 0}, 0, n1 - 1, x1, y1, w, 0, 0, a);
  if (second) {
    const int n2 = static_cast<int>(std::min(x2.size(), y2.size()));
    drawCurve(p, CurveStyle{1, 2, 1, 0}, 0, n2 - 1, x2, y2, w, 0, 0, a);
  }
  g.SetColour(15);
  const TextStyle kept = g.GetTextStyle();
  g.SetTextStyle({kTriplexFont, kHorizontal, 1});
  g.OutTextXY(275, 10, "Press any key");
  g.SetTextStyle(kept);
  g.Flush();
  return s.con.ReadKey();
}

}  // namespace tivro::graph
