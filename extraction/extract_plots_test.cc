/*
 * Counts pixels of given colours in rectangles of a drawn canvas to check that the transform-check
 * plot keeps both panels and the left y title. It also checks that the energy plot draws a marker
 * as a full yellow column at the position MarkerColumn gives, with a red file title above the plot
 * area.
 */
#include "extraction/extract_plots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_graphics.h"
#include "platform/graphics_fonts.h"

namespace tivro {
namespace {

// Pixels of `colour` in the rectangle x0..x1, y0..y1.
int Count(const Canvas& c, int colour, int x0, int x1, int y0, int y1) {
  // Both bounds are inclusive; each matching pixel adds the bool 1.
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += c.At(x, y) == colour;
  return n;
}

// Both panels of the transform check must survive each other: the second
// panel's titles may not clear the first panel's picture.
TEST(FourierCheckPlot, BothPanelsKeepTheirCurves) {
  std::vector<double> k, chi, zero;
  for (int i = 0; i < 300; ++i) {
    // k runs from 2 to 13.96 in steps of 0.04, with chi = sin(5 k) and a slow cosine as the
    // zero-line.
    k.push_back(2 + 0.04 * i);
    chi.push_back(std::sin(5 * k.back()));
    zero.push_back(0.3 * std::cos(0.5 * k.back()));
  }
  const FTCheck ft = FourierCheck(k, chi, zero);
  CanvasGraphics g(LoadGraphicsFonts());
  g.Open();
  const PlotArea a = ExtractPlotArea();
  DrawFourierCheck(g, a, k, chi, zero, 2, ft);
  // With right = 749, h = 374, so the left panel is columns 100..374 and the right one 474..748.
  const int h = a.right / 2;
  const Canvas& c = g.Picture();
  EXPECT_GT(Count(c, kLightBlue, a.left, h, a.top, a.bottom), 200) << "chi_w in the left panel";
  EXPECT_GT(Count(c, kLightRed, a.left, h, a.top, a.bottom), 100) << "the zero-line in the left panel";
  EXPECT_GT(Count(c, kLightGreen, a.left + h, 2 * h, a.top, a.bottom), 100) << "the corrected transform";
  // Columns 0..100 lie left of the plot area, where only the left panel's y title is drawn.
  EXPECT_GT(Count(c, kCyan, 0, a.left, a.top, a.bottom), 100) << "the left panel's y title";
}

TEST(EnergyPlot, MarkersAreYellowColumnsWhereTheirEnergiesFall) {
  std::vector<double> E, mu;
  for (int i = 0; i <= 100; ++i) E.push_back(8000 + 10 * i), mu.push_back(1 + 0.001 * i);
  CanvasGraphics g(LoadGraphicsFonts());
  g.Open();
  const PlotArea a = ExtractPlotArea();
  DrawEnergyPlot(g, a, "CU.TXT", E, {{mu, kLightBlue}}, 1, 1.1, {{8500, "E_0"}});
  const int x = MarkerColumn(8500, 8000, 9000, a);
  EXPECT_EQ(x, 424);  // 500*649/1000 + 100 = 424.5, halves to even
  // Every row of the marker column from top + 40 to bottom - 1 must be yellow: 479 pixels for the
  // area 30..549.
  EXPECT_EQ(Count(g.Picture(), kYellow, x, x, a.top + 40, a.bottom - 1), a.bottom - 1 - a.top - 40 + 1);
  // The title lies above the plot area, in rows 0..30.
  EXPECT_GT(Count(g.Picture(), kLightRed, 0, kGraphicsMaxX, 0, a.top), 50) << "the file title";
}

}  // namespace
}  // namespace tivro
