/*
 * Draws plots onto a Graphics: a frame with ticks and labels, curves made of markers or lines,
 * axis titles and centred coloured text. LayoutAxis turns a data range into ticks through Grid.
 * drawAxes lays out both axes and draws the ticks, then the labels. drawCurve maps each usable
 * point to pixels inside a viewport set to the plot area and hands each point, with the one before
 * it, to drawFigure. SavedState puts the viewport, colour and text style back at scope exit.
 * Ranges pass UsableDataWindow before any scale divides by them.
 */
#include "shared/plot_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

// Puts back the viewport, colour and text style a routine changes.
class SavedState {
 public:
  // The state is captured once at construction and restored once at destruction; copying is
  // deleted so it cannot be restored twice.
  explicit SavedState(Graphics& g)
      : g_(g), viewport_(g.GetViewport()), colour_(g.GetColour()), style_(g.GetTextStyle()) {}
  ~SavedState() {
    g_.SetViewport(viewport_);
    g_.SetColour(colour_);
    g_.SetTextStyle(style_);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  Graphics& g_;
  Viewport viewport_;
  int colour_;
  TextStyle style_;
};

// Steps 1 to 4 of the tick layout: the step, the tick count n that decides
// the labels, the first and last tick and the major tick C nearest the
// first.  Whole numbers are taken with std::trunc rather than the clamped
// Trunc, so that a range far from zero keeps its ticks next to the data.
struct TickGrid {
  double step, first, last, centre;
  int count;
};

// X axis 2..16: log10(14) = 1.15 truncates to 1, so step = 2 and n = 8. Two halvings follow
// because n < 20: step 0.5, n = 29. Then first = 2, last = 16.5 and centre = 2.5. The y axis
// rounds the decade instead of truncating it.
TickGrid Grid(Axis axis, double min, double max) {
  const double decade = std::log10(max - min);
  const double p = axis == Axis::kX ? std::trunc(decade) : RoundReal(decade);
  TickGrid g{};
  g.step = std::pow(10.0, p) * 0.2;
  g.first = -std::trunc(-min / g.step) * g.step;
  const double last_grid = std::trunc(max / g.step) * g.step;
  double n = RoundReal(std::trunc((last_grid - g.first) / g.step + 0.1)) + 1;
  for (int halving = 0; halving < 2 && n < 20; ++halving) {
    g.step /= 2;
    n = 2 * (n - 1) + 1;
  }
  // n is clamped before the cast, since a tiny step can make it too large for an int.
  g.count = static_cast<int>(std::clamp(n, -1e9, 1e9));
  g.first = -std::trunc(-min / g.step) * g.step;
  // The expression -trunc(-min/step)*step rounds min up to the grid, but floating rounding can
  // leave it just below min.
  if (g.first < min) g.first += g.step;
  g.last = std::trunc(max / g.step) * g.step + g.step;
  const double major = 5 * g.step;
  g.centre = -RoundReal(-g.first / major) * major;
  return g;
}

// Returns the rounded fraction height / divisor, used for tick lengths of 1/30, 1/40 or 1/80 of
// the plot height.
int Percent(int height, int divisor) { return Round(static_cast<double>(height) / divisor); }

// X ticks grow up from the bottom, down from the top, and to both sides of the zero line when it
// is drawn; y ticks grow inward from the left and right edges.
void DrawAxisTicks(Graphics& g, Axis axis, const AxisLayout& layout, const PlotArea& a,
                   bool zero_line, int y0) {
  for (const AxisTick& t : layout.ticks) {
    if (!t.drawn) continue;
    const int p = t.position, len = t.length;
    if (axis == Axis::kX) {
      g.Line(p, a.bottom - len, p, a.bottom);
      g.Line(p, a.top + len, p, a.top);
      if (zero_line) g.Line(p, y0 + len, p, y0 - len);
    } else {
      g.Line(a.left, p, a.left + len, p);
      g.Line(a.right - len, p, a.right, p);
    }
  }
}

// X labels are centred under the tick at 4 pixels per half character. Y labels all start left of
// the frame at the width of the widest label, so they line up.
void DrawAxisLabels(Graphics& g, Axis axis, const AxisLayout& layout, const PlotArea& a,
                    double min, double scale) {
  for (const AxisTick& t : layout.ticks) {
    if (!t.labelled) continue;
    const double offset = (t.value - min) * scale;
    if (axis == Axis::kX) {
      g.OutTextXY(Round(a.left + offset - 4.0 * t.label.size()), a.bottom + 4, t.label);
    } else {
      g.OutTextXY(Round(a.left - 5 - 8.0 * layout.label_chars), Round(a.bottom - offset - 9),
                  t.label);
    }
  }
}

}  // namespace

// A range that overflows to infinity or involves NaN fails isfinite, and the ordering test rejects
// empty or inverted ranges.
bool UsableDataWindow(const DataWindow& w) {
  return std::isfinite(w.xmax - w.xmin) && std::isfinite(w.ymax - w.ymin) && w.xmin < w.xmax &&
         w.ymin < w.ymax;
}

PlotArea initPlotWindow(Graphics& g) {
  g.Open();
  return PlotArea{};
}

std::string TickLabel(double t) {
  const double m = std::fabs(t);
  const int decimals = m < 10 ? 3 : m < 100 ? 2 : m < 1000 ? 1 : 0;
  return FormatFixed(t, 6, decimals);
}

// An empty layout is returned for a range that cannot be scaled. The counter numbers ticks from
// the centre, so every fifth tick is longer and labelled. When there are more than 35 ticks, only
// every tenth is labelled. In the 2..16 example the labels fall at 2.5, 5.0, 7.5 and so on.
AxisLayout LayoutAxis(Axis axis, double min, double max, const PlotArea& a) {
  AxisLayout layout;
  if (!(min < max) || !std::isfinite(max - min)) return layout;
  const TickGrid grid = Grid(axis, min, max);
  layout.step = grid.step;
  layout.count = grid.count;
  const int height = a.bottom - a.top;
  const double scale =
      axis == Axis::kX ? (a.right - a.left) / (max - min) : height / (max - min);
  double t = grid.first;
  for (int i = 0; t <= grid.last && i < kMaxAxisTicks; ++i, t += grid.step) {
    AxisTick tick;
    tick.value = t;
    tick.counter = Round((t - grid.centre) / grid.step);
    const bool five = tick.counter % 5 == 0, ten = tick.counter % 10 == 0;
    tick.length = Percent(height, ten ? 30 : five ? 40 : 80);
    // A tick that should be zero but carries the rounding of the
    // additions is labelled 0, not "-0.000".
    tick.label = TickLabel(std::fabs(t) < grid.step * 1e-6 ? 0.0 : t);
    layout.label_chars = std::max(layout.label_chars, static_cast<int>(tick.label.size()));
    const double offset = (t - min) * scale;
    const bool labelled = layout.count > 35 ? ten : five;
    // An x tick is kept only left of the right edge, and its label only if the label starts there.
    // A y tick is kept only below the top edge.
    if (axis == Axis::kX) {
      tick.position = Round(offset + a.left);
      tick.drawn = tick.position < a.right;
      tick.labelled = labelled && Round(a.left + offset - 4.0 * tick.label.size()) < a.right;
    } else {
      tick.position = Round(a.bottom - offset);
      tick.drawn = tick.position > a.top;
      tick.labelled = labelled && Round(a.bottom - offset - 3) >= a.top - 4;
    }
    layout.ticks.push_back(tick);
  }
  return layout;
}

bool drawAxes(Graphics& g, bool zero_line, const DataWindow& w, const PlotArea& a) {
  if (!UsableDataWindow(w)) return false;
  SavedState saved(g);
  g.Rectangle(a.left, a.top, a.right, a.bottom);
  // Row of y = 0: bottom + ymin * height / range. For y -0.5..1.5 that is bottom - height/4.
  const int y0 = Round(w.ymin * (a.bottom - a.top) / (w.ymax - w.ymin) + a.bottom);
  // A zero line outside the frame would cross the tick labels: drawn only
  // when y = 0 is inside the data window.
  const bool zero = zero_line && y0 >= a.top && y0 <= a.bottom;
  if (zero) g.Line(a.left, y0, a.right, y0);
  const AxisLayout x = LayoutAxis(Axis::kX, w.xmin, w.xmax, a);
  const AxisLayout y = LayoutAxis(Axis::kY, w.ymin, w.ymax, a);
  DrawAxisTicks(g, Axis::kX, x, a, zero, y0);
  DrawAxisTicks(g, Axis::kY, y, a, zero, y0);
  g.SetTextStyle({kTriplexFont, kHorizontal, 1});
  DrawAxisLabels(g, Axis::kX, x, a, w.xmin, (a.right - a.left) / (w.xmax - w.xmin));
  DrawAxisLabels(g, Axis::kY, y, a, w.ymin, (a.bottom - a.top) / (w.ymax - w.ymin));
  g.Flush();
  return true;
}

// Returns false for an unusable window or indices outside the arrays. It returns true without
// drawing for a figure outside 1..kFigureCount-1 or an empty range. A skipped point does not
// become the previous one, so figure 2 joins the drawn points.
bool drawCurve(Graphics& g, const Curve& c, const DataWindow& w, const PlotArea& a) {
  const auto size = static_cast<long long>(std::min(c.x.size(), c.y.size()));
  if (!UsableDataWindow(w) || c.first < 0 || c.last >= size) return false;
  if (c.figure <= 0 || c.figure >= kFigureCount || c.last < c.first) return true;
  SavedState saved(g);
  g.SetViewport({a.left, a.top, a.right, a.bottom, true});
  g.SetColour(c.colour);
  const int height = a.bottom - a.top;
  const double sx = (a.right - a.left) / (w.xmax - w.xmin);
  const double sy = height / (w.ymax - w.ymin);
  // Half-sizes below 2 pixels become 1, so that a marker always shows.
  auto half = [](int v) { return v < 2 ? 1 : v; };
  const int hw = half(Round(c.marker_width * sx));
  const int hh = half(Round(c.marker_height * sy));
  // Rounded as doubles, so that a point far outside comes out clamped to
  // the int range instead of overflowing it.
  auto pixel = [&](int i) {
    return PixelPoint{Round((c.x[i] - w.xmin) * sx), Round(height - (c.y[i] - w.ymin) * sy)};
  };
  PixelPoint previous = pixel(c.first);
  for (int i = c.first; i <= c.last; ++i) {
    if (!(w.xmin <= c.x[i] && c.x[i] <= w.xmax) || std::isnan(c.y[i])) continue;
    const PixelPoint current = pixel(i);
    drawFigure(g, c.figure, previous, current, hw, hh, c.colour, a.bottom);
    previous = current;
  }
  g.Flush();
  return true;
}

bool drawTwoCurves(Graphics& g, const Curve& first, const Curve& second, const DataWindow& w,
                   const PlotArea& a) {
  const bool one = drawCurve(g, first, w, a);
  const bool two = drawCurve(g, second, w, a);
  return one && two;
}

// Clamping every coordinate and half-size to ±kFarPixel bounds the sums x ± d that follow. Figure
// 1 is a pixel, 2 a line from p, 4 an X, 7 a circle of radius 2, 8 a box, 9 a triangle, 10 a
// diamond, and 11 fills the columns down to row b.
void drawFigure(Graphics& g, int figure, PixelPoint p, PixelPoint c, int d, int e, int colour,
                int b) {
  auto far = [](int v) { return std::clamp(v, -kFarPixel, kFarPixel); };
  p = {far(p.x), far(p.y)};
  d = far(d);
  e = far(e);
  const int saved = g.GetColour();
  g.SetColour(colour);
  const int x = far(c.x), y = far(c.y);
  switch (figure) {
    case 1: g.PutPixel(x, y, colour); break;
    case 2: g.Line(p.x, p.y, x, y); break;
    case 3:
      g.Line(x - d, y, x + d, y);
      g.Line(x, y - e, x, y + e);
      g.Line(x - d, y - e / 2, x - d, y + e / 2);
      g.Line(x + d, y - e / 2, x + d, y + e / 2);
      g.Line(x - d / 2, y - e, x + d / 2, y - e);
      g.Line(x - d / 2, y + e, x + d / 2, y + e);
      break;
    case 4:
      g.Line(x - d, y - e, x + d, y + e);
      g.Line(x - d, y + e, x + d, y - e);
      break;
    case 5:
      g.Line(x, y - e, x, y + e);
      g.Line(x - d / 2, y - e, x + d / 2, y - e);
      g.Line(x - d / 2, y + e, x + d / 2, y + e);
      break;
    case 6:
      g.Line(x - d, y, x + d, y);
      g.Line(x - d, y - e / 2, x - d, y + e / 2);
      g.Line(x + d, y - e / 2, x + d, y + e / 2);
      break;
    case 7: g.Circle(x, y, 2); break;
    case 8: g.Rectangle(x - d, y - e, x + d, y + e); break;
    case 9:
      g.Line(x - d, y + e, x, y - e);
      g.Line(x, y - e, x + d, y + e);
      g.Line(x + d, y + e, x - d, y + e);
      break;
    case 10:
      g.Line(x, y + e, x - d, y);
      g.Line(x - d, y, x, y - e);
      g.Line(x, y - e, x + d, y);
      g.Line(x + d, y, x, y + e);
      break;
    case 11: {
      // Only the columns that can reach the picture are visited, so a
      // previous point far outside costs nothing.
      const Viewport v = g.GetViewport();
      // Coordinates are relative to the viewport, so column xc lies on the picture only when xc +
      // v.x1 is between 0 and kGraphicsMaxX.
      const int lo = std::max(std::min(p.x, x), -v.x1);
      const int hi = std::min(std::max(p.x, x), kGraphicsMaxX - v.x1);
      for (int xc = lo; xc <= hi; ++xc) g.Line(xc, p.y, xc, b);
      break;
    }
    default: break;
  }
  g.SetColour(saved);
}

// Clears the strip left of the frame and the strip below the x labels, then puts the caller's
// viewport back before writing. The x title is centred at 12 pixels per character, and the y title
// is written upright at left - 78. Title modes other than 0 and 1 move the x title down by 5
// pixels.
void drawAxisTitles(Graphics& g, int title_mode, std::string_view x_title,
                    std::string_view y_title, const PlotArea& a) {
  SavedState saved(g);
  const Viewport caller = g.GetViewport();
  const int o = title_mode == 0 || title_mode == 1 ? 0 : 5;
  g.SetViewport({0, 15, a.left - 55, kGraphicsMaxY, true});
  g.ClearViewport();
  g.SetViewport({0, a.bottom + 24 + o, kGraphicsMaxX, kGraphicsMaxY, true});
  g.ClearViewport();
  g.SetViewport(caller);
  const auto x_len = static_cast<double>(x_title.size());
  const auto y_len = static_cast<double>(y_title.size());
  g.SetTextStyle({kSansSerifFont, kHorizontal, 2});
  g.OutTextXY(Round((a.right + a.left - 12 * (x_len + 2)) / 2), a.bottom + 24 + o, x_title);
  g.SetTextStyle({kSansSerifFont, kVertical, 2});
  g.OutTextXY(a.left - 78, Round((a.bottom + a.top - 12 * y_len) / 2), y_title);
  g.Flush();
}

// The left panel is the default area with its right edge halved. The right panel starts 100 pixels
// after it and ends at twice that halved edge.
PanelPair SideBySidePanels() {
  PanelPair p;
  p.left.right = p.left.right / 2;
  p.right = p.left;
  p.right.left = p.left.right + 100;
  p.right.right = 2 * p.left.right;
  return p;
}

// The joined text is centred by its total width, then each piece is drawn in its own colour at an
// advancing x. The colour is always left white.
void drawCentredPieces(Graphics& g, int y, std::span<const TextPiece> pieces) {
  std::string whole;
  for (const TextPiece& piece : pieces) whole += piece.text;
  int x = (kGraphicsWidth - g.TextWidth(whole)) / 2;
  for (const TextPiece& piece : pieces) {
    g.SetColour(piece.colour);
    g.OutTextXY(x, y, piece.text);
    x += g.TextWidth(piece.text);
  }
  g.SetColour(kWhite);
}

}  // namespace tivro
