/*
 * Draws axes, curves and axis titles on the screen through Graphics and, when Painter::ps is set,
 * appends matching PostScript lines to that sink. drawAxes and drawCurve first refuse any window
 * whose spans are not finite and positive, then map data linearly onto the PlotArea. drawAxes lays
 * out the ticks of each axis with LayoutGraphAxis. drawCurve walks the points and passes each
 * previous/current pair to drawFigure, which draws on screen and builds the PostScript with
 * FigurePs. The colour, viewport and text style that are changed along the way are saved and
 * restored before returning.
 */
#include "plotting/graph_drawing.h"

#include <algorithm>
#include <cmath>

#include "shared/number_format.h"
#include "shared/plot_engine.h"
#include "shared/numerics.h"

namespace tivro::graph {
namespace {

constexpr const char* kLineWidth = "1.0";

// Round half to even on doubles too large for an int.
double RoundD(double v) { return std::nearbyint(v); }

// The last test rejects windows such as -1e308..1e308, whose width overflows to infinity and would
// give a scale of zero.
bool SpanUsable(double min, double max) {
  return std::isfinite(min) && std::isfinite(max) && min < max && std::isfinite(max - min);
}

// Fewer decimals as the magnitude grows keep the label six characters wide: 2.5 gives " 2.500" and
// 12.5 gives " 12.50".
std::string TickText(double t) {
  const double a = std::fabs(t);
  const int decimals = a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FormatFixed(t, 6, decimals);
}

// Values are held within ±kFarPixel before narrowing to int, so later sums of pixel offsets stay
// inside the int range.
int Clamp(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -kFarPixel, kFarPixel));
}

}  // namespace

// On black paper every colour passes unchanged. On any other paper, white (15) and black (0) swap
// and all other colours stay the same.
int InkFor(const Painter& p, int colour) {
  if (p.paper == 0) return colour;
  if (colour == 15) return 0;
  if (colour == 0) return 15;
  return colour;
}

void ClearToPaper(Painter& p) {
  if (p.paper == 0) {
    p.g.ClearViewport();
    return;
  }
  const Viewport v = p.g.GetViewport();
  const int kept = p.g.GetColour();
  p.g.SetColour(p.paper);
  // Coordinates are relative to the viewport and start at 0, and the width and height are limited
  // to the screen. The area is filled with horizontal lines because ClearViewport would use black
  // rather than the paper colour.
  const int w = std::min(v.x2, kGraphicsMaxX) - std::max(v.x1, 0);
  const int h = std::min(v.y2, kGraphicsMaxY) - std::max(v.y1, 0);
  for (int y = 0; y <= h; ++y) p.g.Line(0, y, w, y);
  p.g.SetColour(kept);
}

GraphAxis LayoutGraphAxis(bool y_axis, double min, double max, int plot_height) {
  GraphAxis axis;
  // Decade of the span: a span of 12 gives log10 = 1.079, so 1 for X (truncation) and also 1 for Y
  // (rounding).
  const double decade = std::log10(max - min);
  const double p = y_axis ? RoundD(decade) : std::trunc(decade);
  double step = std::pow(10.0, p) * 0.2;
  double first = -std::trunc(-min / step) * step;
  const double last_grid = std::trunc(max / step) * step;
  // Counts the grid values at the coarse step. The +0.1 absorbs a quotient that lands just below a
  // whole number.
  double n = std::trunc((last_grid - first) / step + 0.1) + 1;
  // Halves the step at most twice while fewer than 20 ticks are expected; each halving doubles the
  // intervals. Example 2..14: step 2 with n 7, then step 1 with n 13, then step 0.5 with n 25.
  for (int halving = 0; halving < 2 && n < 20; ++halving) {
    step /= 2;
    n = 2 * (n - 1) + 1;
  }
  axis.step = step;
  // n can be enormous for a tiny step, so it is clamped before the cast to keep the conversion
  // defined.
  axis.n = static_cast<int>(std::clamp(n, -1e9, 1e9));
  first = -std::trunc(-min / step) * step;
  // trunc rounds toward zero, so for a negative min first is already at or above min. For a
  // positive min it may fall below, and one step lifts it. Example with step 0.5: min 3.2 gives
  // 3.0, which becomes 3.5; min 3 stays 3.
  if (first < min) first += step;
  // last lies one step past the last multiple of step below max. The axis drawers skip ticks that
  // fall at or beyond the frame.
  const double last = std::trunc(max / step) * step + step;
  const double major = 5 * step;
  // t0 is the multiple of 5*step nearest first. Counters count steps from it, so multiples of 5
  // and 10 mark mid and long ticks even when negative, since a negative remainder is never zero
  // there. Example: first 2, step 0.5 gives t0 2.5, so labels fall on 2.5, 5, 7.5 and so on.
  const double t0 = -RoundD(-first / major) * major;
  // Tick lengths scale with the plot height: a height of 519 gives 6, 13 and 17 pixels.
  const int short_tick = Round(plot_height / 80.0);
  const int mid_tick = Round(plot_height / 40.0);
  const int long_tick = Round(plot_height / 30.0);
  for (int i = 0; i < kMaxGraphTicks; ++i) {
    // t is computed from i rather than accumulated, so rounding errors do not build up across the
    // ticks.
    double t = first + i * step;
    // Written as !(t <= last) so that a NaN also ends the loop.
    if (!(t <= last)) break;
    if (std::fabs(t) < step * 1e-6) t = 0;  // a sum that should be zero
    GraphTick tick;
    tick.value = t;
    tick.counter = static_cast<int>(std::clamp(RoundD((t - t0) / step), -1e9, 1e9));
    const bool fifth = tick.counter % 5 == 0;
    const bool tenth = tick.counter % 10 == 0;
    tick.length = tenth ? long_tick : fifth ? mid_tick : short_tick;
    tick.label = TickText(t);
    // With 36 or more estimated ticks only every tenth tick is labelled; otherwise every fifth is.
    tick.labelled = (fifth && axis.n < 36) || (tenth && axis.n >= 36);
    // The widest label sets the column where DrawYAxis starts all its labels.
    axis.label_chars = std::max(axis.label_chars, static_cast<int>(tick.label.size()));
    axis.ticks.push_back(std::move(tick));
  }
  return axis;
}

namespace {

void DrawXAxis(Painter& p, const DataWindow& w, const PlotArea& a) {
  const GraphAxis axis = LayoutGraphAxis(false, w.xmin, w.xmax, a.bottom - a.top);
  const double scale = (a.right - a.left) / (w.xmax - w.xmin);
  for (const GraphTick& t : axis.ticks) {
    const int px = Round((t.value - w.xmin) * scale + a.left);
    // Ticks at or past the right edge are skipped, because last may lie a step beyond max.
    if (px >= a.right) continue;
    p.g.Line(px, a.bottom - t.length, px, a.bottom);
    // Each tick is drawn inward from both the bottom and the top edge of the frame.
    p.g.Line(px, a.top + t.length, px, a.top);
    if (p.ps) {
      // PsY turns screen y into PostScript's upward y, so the tick length is added at the bottom
      // edge and subtracted at the top edge.
      p.ps->Line(PsInt(px) + PsInt(PsY(a.bottom) + t.length) + " m " + PsInt(px) + PsInt(PsY(a.bottom)) +
                 " l " + PsInt(px) + PsInt(PsY(a.top) - t.length) + " m " + PsInt(px) + PsInt(PsY(a.top)) +
                 " l " + "1 s " + " t ");
    }
  }
  for (const GraphTick& t : axis.ticks) {
    if (!t.labelled) continue;
    // The label is shifted left by 4 pixels per character, half of the 8 per character that
    // DrawYAxis allows, so it centres on the tick.
    const int lx = Round(a.left + (t.value - w.xmin) * scale - 4.0 * static_cast<double>(t.label.size()));
    if (lx >= a.right) continue;
    p.g.OutTextXY(lx, a.bottom + 7, t.label);
    if (p.ps) p.ps->Line(PsInt(lx) + PsInt(PsY(a.bottom + 7) - 10) + " m " + "(" + PsEscape(t.label) + ") show ");
  }
}

void DrawYAxis(Painter& p, const DataWindow& w, const PlotArea& a) {
  const GraphAxis axis = LayoutGraphAxis(true, w.ymin, w.ymax, a.bottom - a.top);
  const double scale = (a.bottom - a.top) / (w.ymax - w.ymin);
  for (const GraphTick& t : axis.ticks) {
    const int py = Round(a.bottom - (t.value - w.ymin) * scale);
    // A tick at or above the top edge of the frame is skipped.
    if (py <= a.top) continue;
    p.g.Line(a.left, py, a.left + t.length, py);
    p.g.Line(a.right - t.length, py, a.right, py);
    if (p.ps) {
      p.ps->Line(PsInt(a.left) + PsInt(PsY(py)) + " m " + PsInt(a.left + t.length) + PsInt(PsY(py)) + " l " +
                 PsInt(a.right - t.length) + PsInt(PsY(py)) + " m " + PsInt(a.right) + PsInt(PsY(py)) + " l " +
                 "1 s " + " t ");
    }
  }
  for (const GraphTick& t : axis.ticks) {
    if (!t.labelled) continue;
    // A label that would sit more than 4 pixels above the frame is dropped.
    if (Round(a.bottom - (t.value - w.ymin) * scale - 3) < a.top - 4) continue;
    // Every Y label starts at the same x: 8 pixels per character of the widest label, plus 5
    // pixels, left of the frame.
    const int lx = Round(a.left - 8.0 * axis.label_chars - 5);
    const int ly = Round(a.bottom - (t.value - w.ymin) * scale - 4);
    p.g.OutTextXY(lx, ly, t.label);
    if (p.ps) p.ps->Line(PsInt(lx) + PsInt(PsY(ly) - 10) + " m " + "(" + PsEscape(t.label) + ") show ");
  }
}

}  // namespace

bool drawAxes(Painter& p, const DataWindow& w, const PlotArea& a) {
  // The check comes before any drawing, so a refused window leaves the screen and the PostScript
  // untouched.
  if (!SpanUsable(w.xmin, w.xmax) || !SpanUsable(w.ymin, w.ymax)) return false;
  p.g.Rectangle(a.left, a.top, a.right, a.bottom);
  if (p.ps) {
    p.ps->Line(" newpath  " + PsInt(a.left) + PsInt(PsY(a.top)) + " m " + PsInt(a.right) + PsInt(PsY(a.top)) +
               " l " + PsInt(a.right) + PsInt(PsY(a.bottom)) + " l " + PsInt(a.left) + PsInt(PsY(a.bottom)) +
               " l " + PsInt(a.left) + PsInt(PsY(a.top)) + " l " + " 1 s " + " closepath " + " t ");
  }
  const TextStyle kept = p.g.GetTextStyle();
  p.g.SetTextStyle({kSansSerifFont, kHorizontal, 1});
  DrawXAxis(p, w, a);
  DrawYAxis(p, w, a);
  p.g.SetTextStyle(kept);
  p.g.Flush();
  return true;
}

bool drawCurve(Painter& p, const CurveStyle& style_in, int first, int last, std::span<const double> x,
               std::span<const double> y, const DataWindow& w, double marker_x, double marker_y,
               const PlotArea& a) {
  if (!SpanUsable(w.xmin, w.xmax) || !SpanUsable(w.ymin, w.ymax)) return false;
  CurveStyle style = style_in;
  // An out-of-range figure becomes 0, which drawFigure does not draw. The PostScript colour line
  // below is still written.
  if (style.figure < 0 || style.figure > 12) style.figure = 0;
  if (style.fillShade < 0 || style.fillShade > 11) style.fillShade = 0;
  const std::size_t size = std::min(x.size(), y.size());
  // The test fails when first is negative or last lies beyond the shorter array. first > last
  // passes and draws nothing: empty arrays give last = -1.
  if (first < 0 || last >= static_cast<int>(size)) return false;
  const Viewport kept = p.g.GetViewport();
  // The clip is set to the plot area. Pixels from here on are relative to its top-left corner, and
  // drawFigure adds `a` back for PostScript.
  p.g.SetViewport({a.left, a.top, a.right, a.bottom, true});
  const int h = a.bottom - a.top;
  const double sx = (a.right - a.left) / (w.xmax - w.xmin);
  const double sy = h / (w.ymax - w.ymin);
  if (p.ps) p.ps->Line(PsColourLine(*p.ps, p.ps->colour_index));
  int hw = Round(marker_x * sx);
  int hh = Round(marker_y * sy);
  // Half-sizes below 2 become 1, so a marker size of 0 still draws a marker with a half-size of
  // one pixel.
  if (hw < 2) hw = 1;
  if (hh < 2) hh = 1;
  if (first <= last) {
    const auto fi = static_cast<std::size_t>(first);
    // Far outside the window Round holds the pixel at the int range; the
    // difference is taken in 64 bits and held at kFarPixel.
    Pixel previous{Round(sx * (x[fi] - w.xmin)), Clamp(h - static_cast<long long>(Round(sy * (y[fi] - w.ymin))))};
    for (int i = first; i <= last; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      const Pixel current{Round((x[ii] - w.xmin) * sx), Round(h - (y[ii] - w.ymin) * sy)};
      // Points outside the window are not drawn, and neither are NaN points, since every
      // comparison with NaN fails. Either kind still becomes the start of the next line.
      if (w.xmin <= x[ii] && x[ii] <= w.xmax && w.ymin <= y[ii] && y[ii] <= w.ymax) {
        // h - 1 is the bottom row of the viewport, where the bars of figures 11 and 12 start.
        drawFigure(p, style, previous, current, hw, hh, h - 1, a);
      }
      previous = current;
    }
  }
  p.g.SetViewport(kept);
  p.g.Flush();
  return true;
}

namespace {

// Used by figures 2 and 12. Dash 0 and values above 5 add nothing to the line.
std::string DashPiece(int dash) {
  switch (dash) {
    case 1: return "[] 0 setdash ";
    case 2: return "[4 2] 0 setdash ";
    case 3: return "[2 4] 0 setdash ";
    case 4: return "[6 4 2 4] 0 setdash ";
    case 5: return "[1 2] 0 setdash ";
    default: return "";
  }
}

// The PostScript of one figure, without " t " and the line end.
std::string FigurePs(const CurveStyle& s, int X, int Yc, int Xp, int Yp, int Bl, int d, int e) {
  using I = long long;
  // Numbers are padded to width 4, as in " 107". They are widened to long long so that 2*d and X -
  // d cannot overflow int.
  auto i4 = [](I v) { return PsInt(v, 4); };
  const std::string lw = kLineWidth;
  // The grey is (11 - fillShade) / 11: shade 0 gives 1.00 and shade 11 gives 0.00.
  const std::string fill = " gsave " + FormatFixed((11 - s.fillShade) / 11.0, 4, 2) + " setgray fill grestore ";
  switch (s.figure) {
    case 1:
      return i4(X) + i4(Yc) + " m " + i4(X) + i4(Yc) + " 1 0 360 arc " + " fill " + lw + " s ";
    case 2:
      return i4(Xp) + i4(Yp) + " m " + i4(X) + i4(Yc) + " l " + lw + " s " + DashPiece(s.dash);
    case 3:
      return i4(I{X} - d) + i4(Yc) + " m " + i4(2LL * d) + " 0 r " + i4(-I{d}) + i4(-I{e}) + " n " + " 0 " +
             i4(2LL * e) + " r " + lw + " s ";
    case 4:
      return i4(I{X} - d) + i4(I{Yc} - e) + " m " + i4(2LL * d) + i4(2LL * e) + " r " + i4(-2LL * d) + " 0 n " +
             i4(2LL * d) + i4(-2LL * e) + " r " + lw + " s ";
    case 5: {
      // Integer halving: d = 3 gives 1, so the crossbar of figure 5 is 2 units wide.
      const I dh = d / 2;
      return i4(X) + i4(I{Yc} - e) + " m " + " 0 " + i4(2LL * e) + " r " + i4(-dh) + i4(-2LL * e) + " n " +
             i4(2 * dh) + " 0 r " + i4(-2 * dh) + i4(2LL * e) + " n " + i4(2 * dh) + " 0 r " + lw + " s ";
    }
    case 6: {
      const I eh = e / 2;
      return i4(I{X} - d) + i4(Yc) + " m " + i4(2LL * d) + " 0 r " + i4(-2LL * d) + i4(-eh) + " n " + " 0 " +
             i4(2 * eh) + " r " + i4(2LL * d) + i4(-2 * eh) + " n " + " 0 " + i4(2 * eh) + " r " + lw + " s ";
    }
    case 7:
      return " newpath " + i4(X) + i4(Yc) + " m " + i4(X) + i4(Yc) + " 2.5 0 360 arc " + fill + lw + " s ";
    case 8:
      return i4(I{X} - d) + i4(I{Yc} - e) + " m " + i4(2LL * d) + " 0 r " + " 0 " + PsInt(2LL * e, 6) + " r " +
             i4(-2LL * d) + " 0 r " + " 0 " + i4(-2LL * e) + " r " + " closepath " + fill + lw + " s ";
    case 9:
      return " newpath " + i4(I{X} - d) + i4(I{Yc} - e) + " m " + i4(d) + i4(2LL * e) + " r " + i4(d) +
             i4(-2LL * e) + " r " + i4(-2LL * d) + " 0 r " + " closepath " + fill + lw + " s ";
    case 10:
      return " newpath " + i4(X) + i4(I{Yc} + e) + " m " + i4(-I{d}) + i4(-I{e}) + " r " + i4(d) + i4(-I{e}) +
             " r " + i4(d) + i4(e) + " r " + i4(-I{d}) + i4(e) + " r " + " closepath " + fill + lw + " s ";
    case 11:
      return i4(Xp) + i4(Yp) + " m " + i4(X) + i4(Yp) + " l " + i4(X) + i4(Bl) + " l " + i4(Xp) + i4(Bl) +
             " l " + i4(Xp) + i4(Yp) + " l " + " closepath " + fill + lw + " s ";
    case 12:
      return i4(X) + i4(Bl) + " m " + i4(X) + i4(Yc) + " l " + lw + " s " + DashPiece(s.dash);
    default:
      return "";
  }
}

// The window's side of a figure: the eleven of the shared plot engine, and
// TIVROGRAPH's own twelfth, a bar from the base line to the point.
void FigureOnScreen(Graphics& g, int figure, Pixel pr, Pixel c, int d, int e, int b) {
  // Figure 12 is drawn here as a bar from the base line b to the point. Every other figure goes to
  // the shared engine in the current colour.
  if (figure == 12) {
    g.Line(c.x, b, c.x, c.y);
    return;
  }
  drawFigure(g, figure, PixelPoint{pr.x, pr.y}, PixelPoint{c.x, c.y}, d, e, g.GetColour(), b);
}

}  // namespace

void drawFigure(Painter& p, const CurveStyle& style, Pixel previous, Pixel current, int d, int e,
                int base_line, const PlotArea& a) {
  if (style.figure < 1 || style.figure > 12) return;
  // Every input is clamped, so the coordinate sums below, taken in 64 bits, stay within range.
  const Pixel pr{Clamp(previous.x), Clamp(previous.y)};
  const Pixel c{Clamp(current.x), Clamp(current.y)};
  d = Clamp(d);
  e = Clamp(e);
  const int kept = p.g.GetColour();
  p.g.SetColour(style.colour);
  FigureOnScreen(p.g, style.figure, pr, c, d, e, base_line);
  p.g.SetColour(kept);
  if (p.ps) {
    const long long left = a.left, top = a.top;
    // The viewport y is made absolute with top, then flipped. Example: c.y 20 and top 30 give 599
    // - 50 = 549.
    const int X = Clamp(c.x + left), Yc = Clamp(PsY(0) - (c.y + top));
    const int Xp = Clamp(pr.x + left), Yp = Clamp(PsY(0) - (pr.y + top));
    const int Bl = Clamp(PsY(0) - (base_line + top));
    p.ps->Line(FigurePs(style, X, Yc, Xp, Yp, Bl, d, e) + " t ");
  }
}

void drawAxisTitles(Painter& p, std::string_view x_title, std::string_view y_title, const PlotArea& a) {
  Graphics& g = p.g;
  const Viewport kept = g.GetViewport();
  // The strip left of the frame runs up to a.left - 55 from row 15, and the strip below runs from
  // a.bottom + 14. Both are cleared so that earlier titles vanish.
  g.SetViewport({0, 15, a.left - 55, kGraphicsMaxY, true});
  ClearToPaper(p);
  g.SetViewport({0, a.bottom + 14, kGraphicsMaxX, kGraphicsMaxY, true});
  ClearToPaper(p);
  g.SetViewport(kept);
  const TextStyle kept_style = g.GetTextStyle();
  g.SetTextStyle({kSansSerifFont, kHorizontal, 2});
  // The X title is centred on the screen width, then shifted 40 pixels right.
  g.OutTextXY((kGraphicsMaxX - g.TextWidth(x_title)) / 2 + 40, a.bottom + 26, x_title);
  const int xlen = static_cast<int>(x_title.size());
  const int ylen = static_cast<int>(y_title.size());
  // The PostScript x is estimated at 16 units per character, plus two characters, around the
  // centre of the plot area.
  if (p.ps) psText(*p.ps, Round((a.left + a.right - 16.0 * (xlen + 2) + 50) / 2), PsY(a.bottom + 60), x_title);
  g.SetTextStyle({kSansSerifFont, kVertical, 2});
  g.OutTextXY(a.left - 68, (kGraphicsMaxY - g.TextWidth(y_title)) / 2, y_title);
  if (p.ps) {
    // The Y title is placed in the rotated PostScript frame, so its coordinates are given there,
    // and the rotation is undone afterwards.
    p.ps->Line(" 90 rotate ");
    psText(*p.ps, 599 - Round((a.top + a.bottom + 16.0 * ylen - 32) / 2), a.left - 120, y_title);
    p.ps->Line(" -90 rotate ");
  }
  g.SetTextStyle(kept_style);
  g.Flush();
}

}  // namespace tivro::graph
