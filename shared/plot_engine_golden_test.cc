// One whole plot compared pixel for pixel with a picture checked in beside
// this file.  After a deliberate change of the drawing, look at the new
// picture (written next to the test when they differ) and regenerate the
// reference with
//   TIVRO_UPDATE_GOLDEN=1 build/tests/tivro_shared_test --gtest_filter='PlotGolden*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/canvas_graphics.h"
#include "platform/png_file.h"
#include "platform/testing/temp_dir.h"
#include "shared/plot_engine.h"

namespace tivro {
namespace {

// A k^2-weighted EXAFS-like signal with its window, as the Fourier program
// shows it before the transform: two shells at 2.385 and 3.1 Å.
void DrawFourierPlot(Graphics& g) {
  PlotArea a = initPlotWindow(g);
  a.top += 10;
  a.bottom -= 10;
  std::vector<double> k, chi, window;
  for (int i = 0; i <= 280; ++i) {
    const double x = 2.0 + 0.05 * i;
    k.push_back(x);
    chi.push_back(0.012 * x * x * std::exp(-0.006 * x * x) *
                  (std::sin(2 * 2.385 * x) + 0.4 * std::sin(2 * 3.1 * x + 0.7)));
    window.push_back(1.3 * std::exp(-0.5 * std::pow((x - 9.0) / 3.5, 6)));
  }
  const DataWindow w{2.0, 16.0, -0.5, 1.5};
  const int last = static_cast<int>(k.size()) - 1;
  g.SetColour(kCyan);
  drawAxes(g, true, w, a);
  drawAxisTitles(g, 0, std::string("Wavenumber k (1/") + '\x8F' + ")", "EXAFS", a);
  drawTwoCurves(g, {2, kGreen, 0, last, k, chi}, {2, kLightRed, 0, last, k, window}, w, a);
  drawCurve(g, {7, kYellow, 0, 40, k, chi}, w, a);
  drawCurve(g, {3, kLightMagenta, 200, 220, k, window, 0.1, 0.05}, w, a);
  drawCurve(g, {11, kBlue, 260, 280, k, window}, w, a);
}

TEST(PlotGolden, FourierPlotMatchesTheCheckedInPicture) {
  CanvasGraphics g(LoadGraphicsFonts());
  DrawFourierPlot(g);
  const std::string golden = testing::SourcePath("shared/plot_engine_golden.png");
  std::string error;
  if (std::getenv("TIVRO_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(SavePng(g.Picture(), golden, &error)) << error;
  }
  RgbImage expected;
  ASSERT_TRUE(LoadPngRgb(golden, &expected, &error)) << error;
  const RgbImage actual = CanvasToRgb(g.Picture());
  if (expected.rgb != actual.rgb) {
    SavePng(g.Picture(), "plot_engine_actual.png", &error);
    FAIL() << "the plot differs from " << golden
           << "; this run's picture is plot_engine_actual.png in the test's directory";
  }
}

}  // namespace
}  // namespace tivro
