// The cursor display drawn on an off-screen canvas: the cursor lines in
// yellow at the column of their energy in both panels, erased when the
// cursor moves on, and the energy plot's markers.
#include "xanes/edge_plots.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/canvas_graphics.h"
#include "platform/graphics_fonts.h"

namespace tivro {
namespace {

XanesGrid Sigmoid(int n) {
  XanesGrid g;
  for (int j = 0; j < n; ++j) {
    const double u = 8950 + 0.5 * j;
    g.u.push_back(u);
    g.v.push_back(1 / (1 + std::exp(-(u - 8980) / 2)));
    g.d1.push_back(g.v.back() * (1 - g.v.back()) / 2);
    g.d2.push_back(g.d1.back() * (1 - 2 * g.v.back()) / 2);
  }
  return g;
}

int PixelAt(const Graphics& g, int x, int y) { return g.Picture().At(x, y); }

TEST(CursorDisplay, DrawsTheCursorInBothPanelsAndErasesItWhenItMoves) {
  CanvasGraphics g(LoadGraphicsFonts());
  const XanesGrid grid = Sigmoid(201);
  const CursorPanels p = DrawCursorDisplay(g, "CU.TXT", grid);
  EXPECT_EQ(p.upper.bottom, 249);
  EXPECT_EQ(p.lower.top, 289);
  EXPECT_EQ(p.lower.bottom, 508);
  const int cur = CursorStart(grid.d1);
  EXPECT_EQ(grid.u[cur - 1], 8980);
  DrawCursorFrame(g, p, grid, 0, cur);
  const int x = EnergyColumn(8980, 8950, 9050, p.upper);
  EXPECT_EQ(x, 100 + 195);  // 30/100 of 649 pixels, rounded half to even
  for (int y : {p.upper.top + 5, 150, p.upper.bottom - 5, p.lower.top + 5, p.lower.bottom - 5}) {
    EXPECT_EQ(PixelAt(g, x, y), kYellow) << y;
  }
  EXPECT_NE(PixelAt(g, x, p.upper.top + 2), kYellow);
  const int moved = MoveCursor(cur, 201, kKeyCtrlRight);
  DrawCursorFrame(g, p, grid, cur, moved);
  const int x2 = EnergyColumn(grid.u[moved - 1], 8950, 9050, p.upper);
  EXPECT_EQ(PixelAt(g, x2, 100), kYellow);
  EXPECT_EQ(PixelAt(g, x, p.upper.top + 5), kBlack) << "the old cursor is erased";
  // The cursor text sits in the bottom strip, in yellow.
  int yellow = 0;
  for (int y = kGraphicsMaxY - 22; y < kGraphicsMaxY; ++y)
    for (int xx = 0; xx < kGraphicsWidth; ++xx) yellow += PixelAt(g, xx, y) == kYellow;
  EXPECT_GT(yellow, 50);
}

TEST(EnergyPlot, MarkersAreYellowLinesAcrossTheArea) {
  CanvasGraphics g(LoadGraphicsFonts());
  const std::vector<double> E = {8900, 8950, 9000, 9100}, mu = {1, 1.1, 2, 1.9};
  const PlotArea a = EdgePlotArea();
  DrawEnergyPlot(g, a, "CU.TXT", kYellow, E, {{mu, kLightBlue}}, RangeOfCurves({mu}), {{8950, "E_1"}});
  const int x = EnergyColumn(8950, 8900, 9100, a);
  EXPECT_EQ(x, 100 + 162);  // a quarter of 649 pixels: 162.25
  for (int y : {a.top + 1, 300, a.bottom - 1}) EXPECT_EQ(PixelAt(g, x, y), kYellow) << y;
}

}  // namespace
}  // namespace tivro
