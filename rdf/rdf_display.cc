/*
 * Draws TIVRODIST's picture. DrawRdfPicture clears the screen, draws the k panel (signal, model
 * and residual) on the left, the R panel (the distribution before and after regularisation) on the
 * right, and the colour legend. Each panel fits its own data window to the finite values, draws
 * cyan axes and the captions through DrawRdfCaptions, and passes each curve to DrawLine. The
 * captions leave the text style vertical, so the legend sets its own before writing.
 */
#include "rdf/rdf_display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/console.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

const char kTitleK[] = "Wavenumber k (1/\x8F)";
const char kTitleR[] = "Distance R (\x8F)";
const char kTitleG[] = "RDF (atoms/\x8F)";

void DrawLine(Graphics& g, std::span<const double> x, std::span<const double> y, int colour,
              const DataWindow& w, const PlotArea& a) {
  if (x.empty()) return;
  Curve c;
  c.figure = 2;
  c.colour = colour;
  c.first = 0;
  c.last = static_cast<int>(x.size()) - 1;
  c.x = x;
  c.y = y;
  // Markers of two pixels, in data units.
  c.marker_width = 2 * (w.xmax - w.xmin) / std::max(1, a.right - a.left);
  c.marker_height = 2 * (w.ymax - w.ymin) / std::max(1, a.bottom - a.top);
  drawCurve(g, c, w, a);
}

void DrawKPanel(Graphics& g, const RdfPicture& p, const PlotArea& a) {
  const std::size_t n = p.k.size();
  std::vector<double> residual(n);
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (std::size_t i = 0; i < n; ++i) {
    residual[i] = p.y[i] - p.chi[i];
    for (double v : {p.y[i], p.chi[i]}) {
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    }
  }
  // The residual is left out of the limits. If no value was finite, or all were equal, the range
  // becomes that value (or 0) plus and minus 1, so the axes never get zero height.
  if (!(lo < hi)) lo = hi = std::isfinite(lo) ? lo : 0, lo -= 1, hi += 1;
  const double widen = 0.05 * (hi - lo);
  const DataWindow w{p.k.front() - 0.1, p.k.back() + 0.1, lo - widen, hi + widen};
  g.SetColour(kCyan);
  drawAxes(g, true, w, a);
  DrawRdfCaptions(g, kTitleK, p.y_caption, a);
  DrawLine(g, p.k, p.y, kBlue, w, a);
  DrawLine(g, p.k, p.chi, kGreen, w, a);
  DrawLine(g, p.k, residual, kRed, w, a);
}

void DrawRPanel(Graphics& g, const RdfPicture& p, const PlotArea& a) {
  double top = 0;
  for (double v : p.before) {
    if (std::isfinite(v)) top = std::max(top, v);
  }
  // A distribution of zeros still gets a frame.
  if (!(top > 0)) top = 1;
  // Only the curve before regularisation sets the height: the axis runs from 0 to 5 % above its
  // largest finite value.
  const DataWindow w{p.r.front() - 0.1, p.r.back() + 0.1, 0, 1.05 * top};
  g.SetColour(kCyan);
  drawAxes(g, true, w, a);
  DrawRdfCaptions(g, kTitleR, kTitleG, a);
  DrawLine(g, p.r, p.before, kYellow, w, a);
  DrawLine(g, p.r, p.after, kGreen, w, a);
}

void DrawLegend(Graphics& g) {
  g.SetViewport(Viewport{});
  // The captions leave the style vertical: the legend sets its own.
  g.SetTextStyle({kBitmapFont, kHorizontal, 1});
  static constexpr TextPiece kPieces[] = {{"BLUE", kLightBlue}, {" - experiment   ", kCyan}, {"GREEN", kGreen},
                                          {" - theory   ", kCyan}, {"RED", kLightRed},      {" - residual", kCyan}};
  drawCentredPieces(g, 5, kPieces);
}

}  // namespace

std::string ChiAxisCaption(int n) {
  if (n == 0) return "EXAFS CHI(k)";
  if (n == 1) return "EXAFS CHI(k)k";
  return "EXAFS CHI(k)k^" + std::to_string(n);
}

void DrawRdfCaptions(Graphics& g, std::string_view x_title, std::string_view y_title,
                     const PlotArea& a) {
  const auto xl = static_cast<double>(x_title.size());
  const auto yl = static_cast<double>(y_title.size());
  g.SetTextStyle({kSansSerifFont, kHorizontal, 2});
  // Centres the title at 12 pixels per character plus two characters. Example: a 20-character
  // title over 0..600 gives x = round((600 - 264) / 2) - 10 = 158.
  g.OutTextXY(Round((a.left + a.right - 12 * (xl + 2)) / 2) - 10, a.bottom + 24, x_title);
  g.SetTextStyle({kSansSerifFont, kVertical, 2});
  g.OutTextXY(a.left - 68, Round((a.top + a.bottom - 12 * yl) / 2), y_title);
}

void DrawRdfPicture(Graphics& g, const RdfPicture& p) {
  if (!g.IsOpen()) initPlotWindow(g);
  g.SetViewport(Viewport{});
  g.ClearDevice();
  const PanelPair panels = SideBySidePanels();
  DrawKPanel(g, p, panels.left);
  DrawRPanel(g, p, panels.right);
  DrawLegend(g);
  g.Flush();
}

}  // namespace tivro
