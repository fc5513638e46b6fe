/*
 * Tests the drawing routines: tick layout and labels of LayoutGraphAxis, refusal of unusable
 * windows, the exact PostScript of each figure, marker centring, and how curves treat points
 * outside the window. Screen drawing goes to a CanvasGraphics, often wrapped in a
 * RecordingGraphics whose recorded operations carry colour and viewport. PostScript is captured in
 * the text of a PsSink.
 */
#include "plotting/graph_drawing.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas_graphics.h"
#include "platform/recording_graphics.h"

namespace tivro::graph {
namespace {

// A set, so tick order and repeated labels do not affect the comparisons.
std::set<std::string> LabelsOf(const GraphAxis& axis) {
  std::set<std::string> labels;
  for (const GraphTick& t : axis.ticks) {
    if (t.labelled) labels.insert(t.label);
  }
  return labels;
}

TEST(GraphAxisTest, TicksOfAnXWindowHalveTheDecadeStepTwice) {
  const GraphAxis a = LayoutGraphAxis(false, 2.0, 14.0, 519);
  EXPECT_DOUBLE_EQ(a.step, 0.5);  // 10^1 * 0.2 = 2, halved as 7 and 13 < 20
  EXPECT_EQ(a.n, 25);
  ASSERT_FALSE(a.ticks.empty());
  EXPECT_DOUBLE_EQ(a.ticks.front().value, 2.0);
  EXPECT_EQ(LabelsOf(a), (std::set<std::string>{" 2.500", " 5.000", " 7.500", " 10.00", " 12.50"}));
  // With min 3 the first tick is 3.0, so 2.5 is no longer a tick and loses its label.
  EXPECT_EQ(LabelsOf(LayoutGraphAxis(false, 3.0, 14.0, 519)),
            (std::set<std::string>{" 5.000", " 7.500", " 10.00", " 12.50"}));
  // Tick lengths follow the plot height: 519/80, /40 and /30 rounded.
  for (const GraphTick& t : a.ticks) {
    // Counters divisible by 10 get the long tick, by 5 the middle one, and all others the short
    // one.
    const int want = t.counter % 10 == 0 ? 17 : t.counter % 5 == 0 ? 13 : 6;
    EXPECT_EQ(t.length, want) << t.value;
  }
}

TEST(GraphAxisTest, YWindowRoundsItsDecade) {
  // log10(2) = 0.301 rounds to 0: step 0.2, 11 ticks, halved once to 0.1.
  const GraphAxis a = LayoutGraphAxis(true, -1.0, 1.0, 519);
  EXPECT_DOUBLE_EQ(a.step, 0.1);
  EXPECT_EQ(a.n, 21);
  EXPECT_DOUBLE_EQ(a.ticks.front().value, -1.0);
  // Values are first + i*step: zero comes out as zero, not 1e-17.
  bool zero = false;
  // An exact comparison: t must have been snapped to zero, not merely printed as zero.
  for (const GraphTick& t : a.ticks) zero |= t.value == 0 && t.label == " 0.000";
  EXPECT_TRUE(zero);
}

TEST(GraphAxisTest, WindowNarrowerThanItsValuesCanResolveEnds) {
  // The ratio of two nearly identical spectra: a span of two ulps at 1.
  // Adding the step to t would never pass the last tick.
  const double lo = 1.0, hi = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
  const GraphAxis a = LayoutGraphAxis(true, lo, hi, 519);
  // The tick cap holds. drawAxes must still accept the window, since its span is positive and
  // finite.
  EXPECT_LE(a.ticks.size(), static_cast<std::size_t>(kMaxGraphTicks));
  CanvasGraphics canvas(LoadGraphicsFonts());
  Painter p{canvas};
  EXPECT_TRUE(drawAxes(p, DataWindow{0, 1, lo, hi}, PlotArea{100, 30, 769, 549}));
}

TEST(GraphAxisTest, WindowsWithoutPositiveSpanDrawNothing) {
  CanvasGraphics canvas(LoadGraphicsFonts());
  RecordingGraphics g(canvas);
  Painter p{g};
  const PlotArea area{100, 30, 769, 549};
  // The cases are a reversed X span, zero-width X, zero-width Y, an infinite end, a NaN end, and
  // an X width that overflows.
  for (const DataWindow& w : {DataWindow{2, 1, 0, 1}, DataWindow{1, 1, 0, 1}, DataWindow{0, 1, 3, 3},
                              DataWindow{0, 1, -INFINITY, 0}, DataWindow{NAN, 1, 0, 1},
                              DataWindow{-1e308, 1e308, 0, 1}}) {
    EXPECT_FALSE(drawAxes(p, w, area));
    const double x[] = {0.5}, y[] = {0.5};
    EXPECT_FALSE(drawCurve(p, CurveStyle{}, 0, 0, x, y, w, 0, 0, area));
  }
  // No operation at all was recorded, so every refusal happens before the frame or any point is
  // drawn.
  EXPECT_TRUE(g.Ops().empty());
}

TEST(GraphFigureTest, PostScriptOfEachFigureIsItsFixedLine) {
  // Current point (10, 20), previous (4, 30) in the viewport of an area at
  // (100, 30): X = 110, Yc = 599 - 50 = 549, Xp = 104, Yp = 539; base
  // line 100 -> Bl = 469; half-sizes d = 3, e = 2; fillShade 0 (white).
  struct Case {
    // line is the expected PostScript without the newline that PsSink::Line appends.
    int figure;
    int dash;
    std::string line;
  };
  const std::vector<Case> cases{
      {1, 0, " 110 549 m  110 549 1 0 360 arc  fill 1.0 s  t "},
      {2, 2, " 104 539 m  110 549 l 1.0 s [4 2] 0 setdash  t "},
      {3, 0, " 107 549 m    6 0 r   -3  -2 n  0    4 r 1.0 s  t "},
      {4, 0, " 107 547 m    6   4 r   -6 0 n    6  -4 r 1.0 s  t "},
      {5, 0, " 110 547 m  0    4 r   -1  -4 n    2 0 r   -2   4 n    2 0 r 1.0 s  t "},
      {6, 0, " 107 549 m    6 0 r   -6  -1 n  0    2 r    6  -2 n  0    2 r 1.0 s  t "},
      {7, 0, " newpath  110 549 m  110 549 2.5 0 360 arc  gsave 1.00 setgray fill grestore 1.0 s  t "},
      {8, 0, " 107 547 m    6 0 r  0      4 r   -6 0 r  0   -4 r  closepath  gsave 1.00 setgray fill grestore 1.0 s  t "},
      {9, 0, " newpath  107 547 m    3   4 r    3  -4 r   -6 0 r  closepath  gsave 1.00 setgray fill grestore 1.0 s  t "},
      {10, 0, " newpath  110 551 m   -3  -2 r    3  -2 r    3   2 r   -3   2 r  closepath  gsave 1.00 setgray fill grestore 1.0 s  t "},
      {11, 0, " 104 539 m  110 539 l  110 469 l  104 469 l  104 539 l  closepath  gsave 1.00 setgray fill grestore 1.0 s  t "},
      {12, 5, " 110 469 m  110 549 l 1.0 s [1 2] 0 setdash  t "},
  };
  CanvasGraphics canvas(LoadGraphicsFonts());
  for (const Case& c : cases) {
    PsSink ps;
    Painter p{canvas, &ps};
    // Colour 4 and fillShade 0, so the filled figures use 1.00 setgray.
    drawFigure(p, CurveStyle{c.dash, c.figure, 4, 0}, {4, 30}, {10, 20}, 3, 2, 100, PlotArea{100, 30, 769, 549});
    EXPECT_EQ(ps.text, c.line + "\n") << "figure " << c.figure;
  }
  PsSink ps;
  Painter p{canvas, &ps};
  // Figure 13 is out of range and figure 0 draws nothing, so neither writes PostScript.
  drawFigure(p, CurveStyle{0, 13, 4, 0}, {4, 30}, {10, 20}, 3, 2, 100, PlotArea{});
  drawFigure(p, CurveStyle{0, 0, 4, 0}, {4, 30}, {10, 20}, 3, 2, 100, PlotArea{});
  EXPECT_EQ(ps.text, "");
}

TEST(GraphFigureTest, MarkersOnTheScreenAreCentredOnThePoint) {
  CanvasGraphics canvas(LoadGraphicsFonts());
  RecordingGraphics g(canvas);
  Painter p{g};
  // The markers of these figures extend d and e around the point, so the sum of the extreme
  // coordinates is twice the centre: 2 × 50 and 2 × 60.
  for (int figure : {3, 4, 5, 6, 8, 9, 10}) {
    g.ClearOps();
    drawFigure(p, CurveStyle{0, figure, 4, 0}, {0, 0}, {50, 60}, 4, 6, 100, PlotArea{});
    int xmin = 1000, xmax = -1000, ymin = 1000, ymax = -1000;
    for (const DrawOp& op : g.Ops()) {
      xmin = std::min({xmin, op.x1, op.x2});
      xmax = std::max({xmax, op.x1, op.x2});
      ymin = std::min({ymin, op.y1, op.y2});
      ymax = std::max({ymax, op.y1, op.y2});
      // Every recorded operation uses the curve colour, not the painter's ink.
      EXPECT_EQ(op.colour, 4);
    }
    EXPECT_EQ(xmin + xmax, 100) << figure;
    EXPECT_EQ(ymin + ymax, 120) << figure;
  }
}

TEST(GraphCurveTest, PointOutsideTheWindowIsSkippedButTheNextLineStartsFromIt) {
  CanvasGraphics canvas(LoadGraphicsFonts());
  RecordingGraphics g(canvas);
  Painter p{g};
  const double x[] = {0.0, 0.5, 1.0};
  const double y[] = {0.0, 5.0, 0.0};
  const PlotArea area{100, 30, 769, 549};
  // The middle point (0.5, 5) lies above the 0..1 window.
  ASSERT_TRUE(drawCurve(p, CurveStyle{0, 2, 4, 0}, 0, 2, x, y, DataWindow{0, 1, 0, 1}, 0, 0, area));
  const auto lines = g.OpsOf(DrawOp::kLine);
  // Two lines: a zero-length line at the first point, then the line from the skipped point to the
  // last.
  ASSERT_EQ(lines.size(), 2u);
  // The second line comes from the skipped point, 5 window heights up.
  EXPECT_EQ(lines[1].x1, 334);  // Round(0.5 * 669) = 334 (half to even)
  // With sy = 519 pixels per unit, y = 5 lies at 519 - 5 * 519.
  EXPECT_EQ(lines[1].y1, 519 - 5 * 519);
  EXPECT_EQ(lines[1].x2, 669);
  EXPECT_EQ(lines[1].y2, 519);
  EXPECT_EQ(lines[1].viewport, (Viewport{100, 30, 769, 549, true}));
}

TEST(GraphCurveTest, ColourLineOpensEachCurveInPostScript) {
  CanvasGraphics canvas(LoadGraphicsFonts());
  PsSink ps;
  ps.colour_mode = true;
  ps.colour_index = 20;
  Painter p{canvas, &ps};
  const double x[] = {0.0, 1.0};
  const double y[] = {0.0, 1.0};
  // Figure 0 draws no point, so only the colour line is written.
  drawCurve(p, CurveStyle{0, 0, 15, 0}, 0, 1, x, y, DataWindow{0, 1, 0, 1}, 0, 0, PlotArea{100, 30, 769, 549});
  EXPECT_EQ(ps.text, " 0.500 0.500 0.004 c\n");  // figure 0: the colour, no point
}

}  // namespace
}  // namespace tivro::graph
