/*
 * Draws TIVROSHELL's two-panel picture from a ShellPicture of spans. The left panel plots signal,
 * model and their difference against k from index s on; the right plots the transform curves
 * against R. Each panel is scaled to the finite values it draws. DrawShellPicture clears the
 * device, draws both panels, then the legend over the full screen, and flushes.
 */
#include "fitting/shell_display.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <limits>
#include <vector>

#include "platform/console.h"
#include "shared/numerics.h"
#include "shared/plot_engine.h"

namespace tivro {
namespace {

const char kTitleK[] = "Wavenumber k (1/\x8F)";
const char kTitleR[] = "Distance R (\x8F)";
const char kTitleFT[] = "Fourier Transform";

// min starts above max, so an empty span is recognisable in Widen; non-finite values never move
// the bounds.
struct Span {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    if (!std::isfinite(v)) return;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // Widened by 5 % of the span at both ends, or by `flat` when it is 0.
  void Widen(double flat) {
    // With no finite value added, both bounds become 0, so flat 0.1 gives -0.1..0.1.
    if (min > max) min = max = 0;
    const double d = max - min;
    // Values 2..4 give 1.9..4.1; all values 3 give d = 0 and so 2.9..3.1 with flat 0.1.
    const double w = d > 0 ? 0.05 * d : flat;
    min -= w;
    max += w;
  }
};

// Nothing is drawn when first is past the last point; otherwise points first to the end are drawn
// as figure-2 markers.
void DrawCurve(Graphics& g, std::span<const double> x, std::span<const double> y, int first,
               int colour, const DataWindow& w, const PlotArea& a) {
  if (first >= static_cast<int>(x.size())) return;
  Curve c;
  c.figure = 2;
  c.colour = colour;
  c.first = first;
  c.last = static_cast<int>(x.size()) - 1;
  c.x = x;
  c.y = y;
  // Two pixels of data span in each direction.
  c.marker_width = 2 * (w.xmax - w.xmin) / std::max(1, a.right - a.left);
  c.marker_height = 2 * (w.ymax - w.ymin) / std::max(1, a.bottom - a.top);
  drawCurve(g, c, w, a);
}

void DrawTitlesInPlace(Graphics& g, std::string_view x_title, std::string_view y_title,
                       const PlotArea& a) {
  const TextStyle saved = g.GetTextStyle();
  const auto x_len = static_cast<double>(x_title.size());
  const auto y_len = static_cast<double>(y_title.size());
  g.SetTextStyle({kSansSerifFont, kHorizontal, 2});
  // The x title is centred at 12 pixels per character plus two characters and set 24 pixels below
  // the area; the y title runs vertically 78 pixels left of it. The saved style is restored so
  // later text is unaffected.
  g.OutTextXY(Round((a.right + a.left - 12 * (x_len + 2)) / 2), a.bottom + 24, x_title);
  g.SetTextStyle({kSansSerifFont, kVertical, 2});
  g.OutTextXY(a.left - 78, Round((a.bottom + a.top - 12 * y_len) / 2), y_title);
  g.SetTextStyle(saved);
}

void DrawKPanel(Graphics& g, const ShellPicture& p, const PlotArea& a) {
  const int n = static_cast<int>(p.k.size());
  // Entries before s stay 0 and only indices from s on set the scale, which comes from the signal
  // and model alone.
  std::vector<double> residual(n, 0.0);
  Span ys;
  for (int i = p.s; i < n; ++i) {
    residual[i] = p.y[i] - p.fitted[i];
    ys.Add(p.y[i]);
    ys.Add(p.fitted[i]);
  }
  ys.Widen(0.1);
  // Clamping s to n - 1 keeps the index in range when s is past the end; p.k must not be empty.
  const double kfirst = p.k[std::min(p.s, n - 1)];
  const DataWindow w{kfirst - 0.1, p.k.back() + 0.1, ys.min, ys.max};
  g.SetColour(kCyan);
  drawAxes(g, true, w, a);
  drawAxisTitles(g, 0, kTitleK, p.y_caption, a);
  DrawCurve(g, p.k, p.y, p.s, kLightBlue, w, a);
  DrawCurve(g, p.k, p.fitted, p.s, kGreen, w, a);
  DrawCurve(g, p.k, residual, p.s, kLightRed, w, a);
}

void DrawRPanel(Graphics& g, const ShellPicture& p, const PlotArea& a) {
  Span ys;
  for (auto v : {p.exp_modulus, p.exp_im, p.model_modulus, p.model_im}) {
    for (double x : v) ys.Add(x);
  }
  ys.Widen(0.1);
  // The R axis spans the transform grid exactly, with no padding, unlike the k panel.
  const DataWindow w{p.r.front(), p.r.back(), ys.min, ys.max};
  g.SetColour(kCyan);
  drawAxes(g, true, w, a);
  // drawAxisTitles would clear the strip left of this panel, which is the
  // k panel: the same titles, in the same places, without the clearing.
  DrawTitlesInPlace(g, kTitleR, kTitleFT, a);
  DrawCurve(g, p.r, p.exp_modulus, 0, kLightBlue, w, a);
  DrawCurve(g, p.r, p.exp_im, 0, kLightBlue, w, a);
  DrawCurve(g, p.r, p.model_modulus, 0, kGreen, w, a);
  DrawCurve(g, p.r, p.model_im, 0, kGreen, w, a);
}

void DrawLegend(Graphics& g) {
  // Back to the full-screen viewport so the legend is placed over the whole picture, not inside
  // the right panel.
  g.SetViewport(Viewport{});
  static constexpr TextPiece kPieces[] = {{"BLUE", kLightBlue}, {" - experiment, ", kCyan}, {"GREEN", kGreen},
                                          {" - theory, ", kCyan}, {"RED", kLightRed},      {" - residual", kCyan}};
  drawCentredPieces(g, 5, kPieces);
}

}  // namespace

void DrawShellPicture(Graphics& g, const ShellPicture& p) {
  g.SetViewport(Viewport{});
  g.ClearDevice();
  const PanelPair panels = SideBySidePanels();
  DrawKPanel(g, p, panels.left);
  DrawRPanel(g, p, panels.right);
  DrawLegend(g);
  g.Flush();
}

}  // namespace tivro
