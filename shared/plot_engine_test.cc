#include "shared/plot_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/canvas_graphics.h"
#include "platform/recording_graphics.h"

namespace tivro {
namespace {

std::shared_ptr<const GraphicsFonts> Fonts() {
  static const auto fonts = LoadGraphicsFonts();
  return fonts;
}

class PlotEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = initPlotWindow(rec);
    rec.ClearOps();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const DrawOp& op : rec.OpsOf(DrawOp::kLine)) {
      out.push_back(std::to_string(op.x1) + "," + std::to_string(op.y1) + "-" +
                    std::to_string(op.x2) + "," + std::to_string(op.y2));
    }
    return out;
  }
  bool HasLine(const std::string& line) const {
    const auto all = Lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  CanvasGraphics canvas{Fonts()};
  RecordingGraphics rec{canvas};
  PlotArea area;
};

TEST(TickLabel, SixCharactersWithDecimalsByMagnitude) {
  const struct {
    double t;
    const char* label;
  } cases[] = {{1.5, " 1.500"},  {-12.5, "-12.50"}, {1234, "  1234"}, {0, " 0.000"},
               {-0.75, "-0.750"}, {250.25, " 250.2"}, {-4321.6, " -4322"}};
  for (const auto& c : cases) EXPECT_EQ(TickLabel(c.t), c.label) << c.t;
}

TEST_F(PlotEngineTest, InitPlotWindowOpensClearedWithTheStandardArea) {
  EXPECT_EQ(area, (PlotArea{100, 20, 779, 549}));
  EXPECT_TRUE(rec.IsOpen());
}

TEST_F(PlotEngineTest, AxisLayoutsHalveTheStepAndLabelByTickCount) {
  const struct {
    Axis axis;
    double min, max, step;
    int count;
    std::vector<double> labelled;
  } cases[] = {
      // p = 1, step 2, n = 8; halved twice to 0.5 with n = 29.
      {Axis::kX, 2.0, 16.0, 0.5, 29, {2.5, 5, 7.5, 10, 12.5, 15}},
      // p = Round(log10 2) = 0, step 0.2 halved to 0.05, n = 37 > 35:
      // every tenth tick is labelled.
      {Axis::kY, -0.5, 1.5, 0.05, 37, {-0.5, 0, 0.5, 1.0, 1.5}},
      // n = 46 without halving: labels every 20.
      {Axis::kX, 0.0, 90.0, 2.0, 46, {0, 20, 40, 60, 80}},
      // n = 21 without halving: labels every 10; the tick at 40 falls on
      // the right edge but its label starts left of it.
      {Axis::kX, 0.0, 40.0, 2.0, 21, {0, 10, 20, 30, 40}},
  };
  for (const auto& c : cases) {
    const AxisLayout layout = LayoutAxis(c.axis, c.min, c.max, area);
    EXPECT_DOUBLE_EQ(layout.step, c.step) << c.min << ".." << c.max;
    EXPECT_EQ(layout.count, c.count) << c.min << ".." << c.max;
    std::vector<double> labelled;
    for (const AxisTick& t : layout.ticks) {
      if (t.labelled) labelled.push_back(t.value);
    }
    ASSERT_EQ(labelled.size(), c.labelled.size()) << c.min << ".." << c.max;
    for (std::size_t i = 0; i < labelled.size(); ++i) {
      EXPECT_NEAR(labelled[i], c.labelled[i], 1e-9) << c.min << ".." << c.max;
    }
  }
}

TEST_F(PlotEngineTest, XTicksFromTwoToSixteen) {
  const AxisLayout x = LayoutAxis(Axis::kX, 2.0, 16.0, area);
  std::vector<double> drawn;
  for (const AxisTick& t : x.ticks) {
    if (!t.drawn) continue;
    drawn.push_back(t.value);
    // Lengths from the plot height 529: 7, 13 at multiples of 5, 18 at
    // multiples of 10 counted from the major tick 2.5.
    const double from_major = (t.value - 2.5) / 0.5;
    const int expected = std::fmod(from_major, 10) == 0 ? 18 : std::fmod(from_major, 5) == 0 ? 13 : 7;
    EXPECT_EQ(t.length, expected) << t.value;
  }
  ASSERT_EQ(drawn.size(), 28u);  // 2.0 .. 15.5; 16.0 falls on the right edge
  EXPECT_DOUBLE_EQ(drawn.front(), 2.0);
  EXPECT_DOUBLE_EQ(drawn.back(), 15.5);
  EXPECT_EQ(x.ticks[28].position, 779);
  EXPECT_FALSE(x.ticks[28].drawn);
}

TEST_F(PlotEngineTest, DrawAxesPlacesFrameZeroLineTicksAndLabels) {
  rec.SetColour(kCyan);
  ASSERT_TRUE(drawAxes(rec, true, {2.0, 16.0, -0.5, 1.5}, area));
  const auto rects = rec.OpsOf(DrawOp::kRectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].ToString(), "rectangle 100,20-779,549 c3 vp 0,0-799,599");
  // Zero at y0 = Round(-0.5*529/2 + 549) = Round(416.75).
  EXPECT_TRUE(HasLine("100,417-779,417"));
  // The tick at 2.5 (px 124.25) is a longest one, at the bottom, the top
  // and across the zero line; 5 (px 245.5 -> 246, half to even) is medium.
  for (const char* line : {"124,531-124,549", "124,38-124,20", "124,435-124,399",
                           "246,536-246,549", "148,542-148,549"}) {
    EXPECT_TRUE(HasLine(line)) << line;
  }
  EXPECT_FALSE(HasLine("779,531-779,549"));  // 16.0 on the right edge
  // Y ticks run from the left and the right edges; 1.5 lies on the top.
  EXPECT_TRUE(HasLine("100,417-118,417"));
  EXPECT_TRUE(HasLine("761,417-779,417"));
  EXPECT_FALSE(HasLine("100,20-118,20"));

  std::vector<std::string> labels;
  for (const DrawOp& op : rec.OpsOf(DrawOp::kText)) {
    EXPECT_EQ(op.style, (TextStyle{kTriplexFont, kHorizontal, 1}));
    labels.push_back(op.text + "@" + std::to_string(op.x1) + "," + std::to_string(op.y1));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{
                        " 2.500@100,553", " 5.000@222,553", " 7.500@343,553", " 10.00@464,553",
                        " 12.50@585,553", " 15.00@706,553", "-0.500@47,540", " 0.000@47,408",
                        " 0.500@47,276", " 1.000@47,143", " 1.500@47,11"}));
  // Drawing left the caller's settings as they were.
  EXPECT_EQ(rec.GetTextStyle(), TextStyle{});
  EXPECT_EQ(rec.GetColour(), kCyan);
}

TEST_F(PlotEngineTest, ZeroLineOnlyWhenZeroIsInTheWindow) {
  ASSERT_TRUE(drawAxes(rec, true, {2.0, 16.0, 0.385, 1.5}, area));
  for (const std::string& line : Lines()) {
    EXPECT_FALSE(line.find("100,") == 0 && line.find("-779,") != std::string::npos) << line;
  }
}

TEST_F(PlotEngineTest, EmptyOrNonFiniteWindowsAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DataWindow cases[] = {
      {2.385, 2.385, 0, 1}, {0, 1, -0.5, -0.5}, {nan, 1, 0, 1}, {0, inf, 0, 1},
      {0, 1, -1e308, 1e308}, {16, 2, 0, 1},      {0, 1, 1.5, -0.5},
  };
  const std::vector<double> x = {0.5}, y = {0.5};
  for (const DataWindow& w : cases) {
    EXPECT_FALSE(drawAxes(rec, true, w, area));
    EXPECT_FALSE(drawCurve(rec, {2, kGreen, 0, 0, x, y}, w, area));
  }
  EXPECT_TRUE(rec.Ops().empty());
}

TEST_F(PlotEngineTest, TickLoopEndsOnRangesBeyondThePrecision) {
  const auto start = std::chrono::steady_clock::now();
  // Steps below the spacing of doubles near 1e6 would never advance t.
  const AxisLayout tiny = LayoutAxis(Axis::kX, 1e6, 1e6 + 1e-9, area);
  EXPECT_LE(tiny.ticks.size(), static_cast<std::size_t>(kMaxAxisTicks));
  // Far from zero the first tick stays next to the data.
  const AxisLayout far = LayoutAxis(Axis::kY, 1e10, 1e10 + 2.385, area);
  ASSERT_FALSE(far.ticks.empty());
  EXPECT_GE(far.ticks.front().value, 1e10);
  EXPECT_LT(far.ticks.front().value, 1e10 + far.step);
  EXPECT_TRUE(drawAxes(rec, false, {1e6, 1e6 + 1e-9, 1e10, 1e10 + 2.385}, area));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(PlotEngineTest, PointOutsideTheXRangeIsSkipped) {
  // sx = 67.9, sy = 52.9 on the window 0..10 x 0..10.
  const std::vector<double> x = {2.385, 3.1, 99.0, 4.7, 5.5};
  const std::vector<double> y = {1.5, 7.25, 5.0, -2.0, std::nan("")};
  rec.SetColour(kCyan);
  ASSERT_TRUE(drawCurve(rec, {2, kGreen, 0, 4, x, y}, {0, 10, 0, 10}, area));
  // The third point is outside Xmin..Xmax: the next segment starts from the
  // second; the fifth has no y and is skipped too.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"162,450-162,450", "162,450-210,145",
                                               "210,145-319,635"}));
  for (const DrawOp& op : rec.Ops()) {
    EXPECT_EQ(op.colour, kGreen);
    EXPECT_EQ(op.viewport, (Viewport{100, 20, 779, 549, true}));
  }
  EXPECT_EQ(rec.GetViewport(), Viewport{});
  EXPECT_EQ(rec.GetColour(), kCyan);
}

TEST_F(PlotEngineTest, PointsFarOutsideTheYRangeAreDrawnTowardTheEdge) {
  // sy = 529 on the window 0..1: y = -1e12 lies some 5e14 pixels below the
  // area, beyond the int range; a previous point there once overflowed.
  const std::vector<double> x = {0.125, 0.4, 0.7, 0.875}, y = {-1e12, 0.5, 1e12, -2.385e9};
  for (int figure = 1; figure < kFigureCount; ++figure) {
    SCOPED_TRACE(figure);
    rec.ClearOps();
    ASSERT_TRUE(drawCurve(rec, {figure, kGreen, 0, 3, x, y, 0.05, 0.05}, {0, 1, 0, 1}, area));
    EXPECT_FALSE(rec.Ops().empty());
  }
  // The lines run from the middle point straight down and up to the far
  // points, held far outside the picture.
  rec.ClearOps();
  ASSERT_TRUE(drawCurve(rec, {2, kGreen, 0, 3, x, y}, {0, 1, 0, 1}, area));
  const std::string far = std::to_string(kFarPixel), near = std::to_string(-kFarPixel);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"85," + far + "-85," + far, "85," + far + "-272,264",
                                               "272,264-475," + near, "475," + near + "-594," + far}));
}

TEST_F(PlotEngineTest, CurveIndicesAndFiguresAreChecked) {
  const std::vector<double> x = {1, 2, 3}, y = {1, 2};
  const DataWindow w{0, 10, 0, 10};
  EXPECT_FALSE(drawCurve(rec, {2, kRed, 0, 2, x, y}, w, area));  // y too short
  EXPECT_FALSE(drawCurve(rec, {2, kRed, -1, 1, x, y}, w, area));
  EXPECT_TRUE(drawCurve(rec, {12, kRed, 0, 1, x, y}, w, area));
  EXPECT_TRUE(drawCurve(rec, {-1, kRed, 0, 1, x, y}, w, area));
  EXPECT_TRUE(rec.Ops().empty());
  // Two curves: the first first.
  EXPECT_TRUE(drawTwoCurves(rec, {1, kRed, 0, 0, x, y}, {1, kBlue, 1, 1, x, y}, w, area));
  ASSERT_EQ(rec.Ops().size(), 2u);
  EXPECT_EQ(rec.Ops()[0].colour, kRed);
  EXPECT_EQ(rec.Ops()[1].colour, kBlue);
}

TEST_F(PlotEngineTest, MarkerHalfSizesComeFromDataUnits) {
  const std::vector<double> x = {5.0}, y = {5.0};
  const DataWindow w{0, 10, 0, 10};
  // The centre is (340, Round(264.5) = 264); 0.1 data units give the
  // half-sizes Round(6.79) = 7 and Round(5.29) = 5.
  drawCurve(rec, {8, kYellow, 0, 0, x, y, 0.1, 0.1}, w, area);
  // No size: 1 pixel, so the marker still shows.
  drawCurve(rec, {8, kYellow, 0, 0, x, y, 0.0, 0.0}, w, area);
  const auto rects = rec.OpsOf(DrawOp::kRectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].ToString(), "rectangle 333,259-347,269 c14 vp 100,20-779,549");
  EXPECT_EQ(rects[1].ToString(), "rectangle 339,263-341,265 c14 vp 100,20-779,549");
}

TEST_F(PlotEngineTest, EachFigureDrawsItsShape) {
  const struct {
    int figure;
    std::vector<std::string> ops;
  } cases[] = {
      {0, {}},
      {1, {"pixel 40,50 c5"}},
      {2, {"line 10,20-40,50 c5"}},
      {3, {"line 34,50-46,50 c5", "line 40,46-40,54 c5", "line 34,48-34,52 c5",
           "line 46,48-46,52 c5", "line 37,46-43,46 c5", "line 37,54-43,54 c5"}},
      {4, {"line 34,46-46,54 c5", "line 34,54-46,46 c5"}},
      {5, {"line 40,46-40,54 c5", "line 37,46-43,46 c5", "line 37,54-43,54 c5"}},
      {6, {"line 34,50-46,50 c5", "line 34,48-34,52 c5", "line 46,48-46,52 c5"}},
      {7, {"circle 40,50 r2 c5"}},
      {8, {"rectangle 34,46-46,54 c5"}},
      {9, {"line 34,54-40,46 c5", "line 40,46-46,54 c5", "line 46,54-34,54 c5"}},
      {10, {"line 40,54-34,50 c5", "line 34,50-40,46 c5", "line 40,46-46,50 c5",
            "line 46,50-40,54 c5"}},
      {12, {}},
  };
  for (const auto& c : cases) {
    rec.ClearOps();
    rec.SetColour(kLightGrey);
    drawFigure(rec, c.figure, {10, 20}, {40, 50}, 6, 4, kMagenta, 100);
    std::vector<std::string> ops;
    for (const DrawOp& op : rec.Ops()) {
      const std::string s = op.ToString();
      ops.push_back(s.substr(0, s.find(" vp ")));
    }
    EXPECT_EQ(ops, c.ops) << "figure " << c.figure;
    EXPECT_EQ(rec.GetColour(), kLightGrey) << "figure " << c.figure;
  }
}

TEST_F(PlotEngineTest, FilledColumnsReachTheBaseLine) {
  drawFigure(rec, 11, {10, 20}, {40, 50}, 6, 4, kBlue, 100);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines.front(), "10,20-10,100");
  EXPECT_EQ(lines.back(), "40,20-40,100");
  // A previous point far to the left costs only the visible columns.
  rec.ClearOps();
  drawFigure(rec, 11, {-2000000000, 20}, {40, 50}, 6, 4, kBlue, 100);
  EXPECT_EQ(Lines().size(), 41u);  // x = 0..40
}

TEST_F(PlotEngineTest, AxisTitlesClearTheirStripsAndCentre) {
  rec.SetColour(kCyan);
  const std::string x_title = std::string("Distance R (") + '\x8F' + ")";
  for (int mode : {0, 2}) {
    rec.ClearOps();
    drawAxisTitles(rec, mode, x_title, "EXAFS", area);
    const auto clears = rec.OpsOf(DrawOp::kClearViewport);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].viewport, (Viewport{0, 15, 45, 599, true}));
    const int below = 573 + (mode == 0 ? 0 : 5);
    EXPECT_EQ(clears[1].viewport, (Viewport{0, below, 799, 599, true}));
    const auto texts = rec.OpsOf(DrawOp::kText);
    ASSERT_EQ(texts.size(), 2u);
    // (779 + 100 - 12*16)/2 = 343.5 and (549 + 20 - 60)/2 = 254.5 round
    // half to even.
    EXPECT_EQ(texts[0].ToString(), "text 344," + std::to_string(below) + " \"" + x_title +
                                       "\" font 3 c3 vp 0,0-799,599");
    EXPECT_EQ(texts[0].style, (TextStyle{kSansSerifFont, kHorizontal, 2}));
    EXPECT_EQ(texts[1].ToString(), "text 22,254 \"EXAFS\" font 3 c3 vp 0,0-799,599");
    EXPECT_EQ(texts[1].style, (TextStyle{kSansSerifFont, kVertical, 2}));
  }
  EXPECT_EQ(rec.GetTextStyle(), TextStyle{});
  EXPECT_EQ(rec.GetViewport(), Viewport{});
}

// A legend of coloured pieces: each piece starts where the last ended, the
// whole centred on the 800-pixel picture (8-pixel characters), white after.
TEST_F(PlotEngineTest, CentredPiecesFollowEachOtherInTheirColours) {
  rec.SetTextStyle({kBitmapFont, kHorizontal, 1});
  const TextPiece pieces[] = {{"BLUE", kLightBlue}, {" - data, ", kCyan}, {"RED", kLightRed}};
  drawCentredPieces(rec, 5, pieces);
  const auto texts = rec.OpsOf(DrawOp::kText);
  ASSERT_EQ(texts.size(), 3u);
  const int whole = 8 * (4 + 9 + 3);
  EXPECT_EQ(texts[0].x1, (800 - whole) / 2);
  EXPECT_EQ(texts[1].x1, texts[0].x1 + 8 * 4);
  EXPECT_EQ(texts[2].x1, texts[1].x1 + 8 * 9);
  EXPECT_EQ(texts[0].colour, kLightBlue);
  EXPECT_EQ(texts[1].colour, kCyan);
  EXPECT_EQ(texts[2].colour, kLightRed);
  EXPECT_EQ(texts[2].y1, 5);
  EXPECT_EQ(rec.GetColour(), kWhite);
}

TEST(SideBySidePanels, HalfWidthPanelsWithRoomBetween) {
  const PlotArea whole;
  const PanelPair p = SideBySidePanels();
  EXPECT_EQ(p.left.left, whole.left);
  EXPECT_EQ(p.left.right, whole.right / 2);
  EXPECT_EQ(p.right.left, p.left.right + 100);
  EXPECT_EQ(p.right.right - p.right.left, p.left.right - p.left.left - (100 - whole.left));
  EXPECT_EQ(p.right.top, whole.top);
  EXPECT_EQ(p.right.bottom, whole.bottom);
  EXPECT_LE(p.right.right, kGraphicsMaxX);
}

}  // namespace
}  // namespace tivro
