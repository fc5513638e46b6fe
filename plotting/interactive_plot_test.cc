// The interactive plot on scripted keys: S, A, Z, L, C, I, P and Q.
#include "plotting/interactive_plot.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"

namespace tivro::graph {
namespace {

using testing::CatchExit;

class InteractivePlotTest : public ::testing::Test {
 protected:
  InteractivePlotTest() : canvas_(LoadGraphicsFonts()) {}

  // Slots 1 and 2 hold a sine and a line; the keys of `script` then run
  // in the plot.  Returns the exit code of the run (-1: Q reached).
  int Plot(const std::string& script) {
    console_ = std::make_unique<FakeConsole>(script);
    session_ = std::make_unique<GraphSession>(*console_, fs_, canvas_);
    canvas_.Open();
    for (int n : slots_) {
      MemorySlot& slot = session_->memory[n];
      std::vector<double> x, y;
      for (int i = 0; i <= 50; ++i) {
        x.push_back(i * 0.1);
        y.push_back(n == 1 ? std::sin(i * 0.2) : 0.02 * i - 0.5);
      }
      StorePoints(slot, x, y);
      slot.name = "slot" + std::to_string(n);
      slot.occupied = true;
      slot.colour = SlotColour(n);
    }
    const auto exit = CatchExit([&] { RunInteractivePlot(*session_); });
    return exit ? exit->code : -1;
  }
  std::string Ps(const std::string& name) const { return fs_.Content(name); }
  bool Has(const std::string& name, const std::string& text) const {
    return fs_.Has(name) && Ps(name).find(text) != std::string::npos;
  }

  std::vector<int> slots_{1, 2};
  VirtualFileSystem fs_;
  CanvasGraphics canvas_;
  std::unique_ptr<FakeConsole> console_;
  std::unique_ptr<GraphSession> session_;
};

TEST_F(InteractivePlotTest, PrintKeyWritesTheWholeFigureAndNamesIt) {
  ASSERT_EQ(Plot("P2plot\rP1fig.eps\rP1\r  \rnext\rQ"), -1);
  ASSERT_TRUE(fs_.Has("plot.ps"));  // ".ps" appended
  ASSERT_TRUE(fs_.Has("fig.eps"));  // an extension kept
  ASSERT_TRUE(fs_.Has("next.ps"));  // an empty name asked again
  const std::string ps = Ps("plot.ps");
  EXPECT_EQ(ps.substr(0, 45), "% PostScript Output from the \"TIVRO\" Package\n");
  EXPECT_EQ(ps.substr(ps.size() - 19), "showpage\n%%Trailer\n");
  // Colour mode: slot 1 (white) prints olive, slot 2 (green) spring green.
  const auto olive = ps.find(" 0.500 0.500 0.004 c\n");
  const auto green = ps.find(" 0.004 1.000 0.500 c\n");
  ASSERT_NE(olive, std::string::npos);
  ASSERT_NE(green, std::string::npos);
  EXPECT_LT(olive, green);  // memory order
  EXPECT_EQ(Ps("fig.eps").find(" 0.500 0.500 0.004 c"), std::string::npos);  // B/W
  EXPECT_NE(console_->Transcript().find("PostScript file written: plot.ps\n"), std::string::npos);
  // Frame first, then 50 segments of each curve after its colour line.
  EXPECT_NE(ps.find(" newpath   100 569 m  769 569 l  769  50 l  100  50 l  100 569 l  1 s  closepath  t \n"),
            std::string::npos);
  int segments = 0;
  for (std::size_t at = ps.find(" l 1.0 s  t \n"); at != std::string::npos; at = ps.find(" l 1.0 s  t \n", at + 1)) {
    ++segments;
  }
  EXPECT_EQ(segments, 2 * 51);  // every point, the first one to itself
}

TEST_F(InteractivePlotTest, ScaleKeyRefusesTextAndEmptySpans) {
  ASSERT_EQ(Plot("Sabc\r1\r0.5\r1\r2\r-1\r1\rP2s\rQ"), -1);
  // Accepted window 1..2 by -1..1: X labels every 0.25, Y every 0.5.
  EXPECT_TRUE(Has("s.ps", "( 1.250) show"));
  EXPECT_TRUE(Has("s.ps", "( 1.750) show"));
  EXPECT_TRUE(Has("s.ps", "(-0.500) show"));
  // X label 1.25 at Round(100 + 0.25 * 669 - 4 * 6) = 243, PS y 599 - 556 - 10.
  EXPECT_TRUE(Has("s.ps", " 243  33 m ( 1.250) show \n"));
}

TEST_F(InteractivePlotTest, ZeroLineOnlyWhenZeroLiesInsideAndThenPrinted) {
  ASSERT_EQ(Plot("ZP2z\rQ"), -1);
  // Y window -1..1 (the sine): y0 = Round(-519/2 + 549) = 290, PS 309.
  EXPECT_TRUE(Has("z.ps", " 0.000 0.000 0.000 c\n 100 309 m  769 309 l .5 setlinewidth stroke\nshowpage\n"));
  EXPECT_EQ(canvas_.Picture().At(400, 290), 3);
  slots_ = {2};  // -0.5..0.5 still holds 0
  ASSERT_EQ(Plot("ZP2z2\rQ"), -1);
  EXPECT_TRUE(Has("z2.ps", "setlinewidth stroke"));
  slots_ = {};  // no spectrum: 0..1 by -1..1, legend does nothing
  ASSERT_EQ(Plot("LZP2z3\rQ"), -1);
  EXPECT_TRUE(Has("z3.ps", " 100 309 m  769 309 l .5 setlinewidth stroke"));
}

TEST_F(InteractivePlotTest, RatioOfNearlyEqualSpectraStillPlots) {
  // A Y window two ulps wide at 1: ticks are bounded, the plot and its
  // figure are drawn and the keys go on.
  ASSERT_EQ(Plot("S0\r5\r1\r1.0000000000000004\rP2r\rQ"), -1);
  EXPECT_TRUE(Has("r.ps", "showpage\n%%Trailer\n"));
}

TEST_F(InteractivePlotTest, ZeroLineIsRefusedOnAWindowStartingAtZero) {
  ASSERT_EQ(Plot("S0\r1\r0\r1\rZP2z\rQ"), -1);
  EXPECT_FALSE(Has("z.ps", "setlinewidth stroke"));
}

TEST_F(InteractivePlotTest, AxisTitlesArePrintedEscaped) {
  ASSERT_EQ(Plot("Ak (1/\x8f)\rchi(k)\rP2t\rQ"), -1);
  EXPECT_EQ(session_->x_title, "k (1/\x8f)");
  EXPECT_EQ(session_->y_title, "chi(k)");
  EXPECT_TRUE(Has("t.ps", "m (k \\(1/) show\n"));
  EXPECT_TRUE(Has("t.ps", " 90 rotate \n"));
  EXPECT_TRUE(Has("t.ps", "m (chi\\(k\\)) show\n -90 rotate \n"));
}

TEST_F(InteractivePlotTest, TitlesTypedInAUtf8TerminalBecomeTheirCharacters) {
  // U+00C5 (A with ring) and U+03C3 (sigma) from a terminal; 0xE5 0xFD
  // from the window (sigma, superscript 2) stay as they are.
  ASSERT_EQ(Plot("Ak (1/\xc3\x85)\r\xcf\x83 \xe5\xfd\xe2\x82\xac\rQ"), -1);
  EXPECT_EQ(session_->x_title, "k (1/\x8f)");
  EXPECT_EQ(session_->y_title, "\xe5 \xe5\xfd");  // the euro sign has no byte: dropped
}

TEST_F(InteractivePlotTest, FigureDialogueRefusesBadAnswers) {
  // Slot 1: A refused (no slot before it), then Y with 13 and 0 refused,
  // 8 taken.  Slot 2: A takes slot 1's figure and colour.
  ASSERT_EQ(Plot("L2A\rY\r13\r0\rx\r8\rA\rQ"), -1);
  const MemorySlot& one = session_->memory[1];
  const MemorySlot& two = session_->memory[2];
  EXPECT_EQ(one.figure, 8);
  EXPECT_EQ(one.fillShade, 0);
  EXPECT_EQ(one.colour, SlotColour(1));
  EXPECT_EQ(two.figure, 8);
  EXPECT_EQ(two.colour, one.colour);
  EXPECT_EQ(two.fillShade, 8);
  ASSERT_EQ(Plot("L2N\rO\rQ"), -1);
  EXPECT_EQ(session_->memory[1].figure, 0);
  EXPECT_EQ(session_->memory[2].figure, 2);
}

TEST_F(InteractivePlotTest, LegendMovesInsideThePlotAndStaysOnEnter) {
  // The legend of two names of 5 characters: 76 pixels wide, at x
  // 514..590, y 25..48 -- above the plot area, so it cannot go up, and
  // moves 3 pixels right (step 3) until x2 + 3 reaches 769.
  std::string keys = "L13";
  for (int i = 0; i < 80; ++i) keys += "\x1b[C";
  keys += "\x1b[B\r";
  ASSERT_EQ(Plot(keys + "Q"), -1);
  const GraphWindow w = SizeWindow(session_->windows, 1);
  EXPECT_GE(w.x2 + 3, 769);
  EXPECT_LT(w.x2, 769);
  EXPECT_EQ(w.x2 - w.x1, 76);
  EXPECT_EQ(w.y1, 28);
  // Space removes it: the picture under it comes back.
  ASSERT_EQ(Plot("L1 Q"), -1);
}

TEST_F(InteractivePlotTest, CursorEndsOnSpaceAndInverseTurnsThePaperWhite) {
  ASSERT_EQ(Plot("C\x1b[C\x1b[B9\x1b[A QQ"), -1);
  EXPECT_EQ(canvas_.Picture().At(5, 300), 0);
  ASSERT_EQ(Plot("IQ"), -1);
  EXPECT_EQ(canvas_.Picture().At(5, 300), 15);  // white paper
  EXPECT_EQ(canvas_.Picture().At(100, 300), 0);  // black frame
  EXPECT_EQ(Plot("I"), kExitEndOfInput);
}

TEST(ComparePlotTest, DataAsCirclesCurveAsLineThenAKey) {
  CanvasGraphics canvas(LoadGraphicsFonts());
  FakeConsole con("k");
  VirtualFileSystem fs;
  GraphSession s(con, fs, canvas);
  canvas.Open();
  const std::vector<double> x{1, 2, 3}, y{1, 4, 9}, fx{1, 3}, fy{0, 10};
  EXPECT_EQ(comparePlot(s, x, y, fx, fy, true, "k^2 (1/A^2)", "Ln(A/A[ref])"), 'k');
  // Window 1..3 by 0..11 (10 * 1.1) on (100, 30)-(749, 539): the middle
  // point (2, 4) at x 424.5 -> 424, y 539 - 4 * 509/11 = 353.9 -> 354.
  const Canvas& pic = canvas.Picture();
  EXPECT_EQ(pic.At(424 + 2, 354), 2);  // circle of radius 2 in green
  EXPECT_EQ(pic.At(424, 354), 0);      // hollow
  // The line from (1, 0) to (3, 10) in blue passes (2, 5): y = 539 - 5 * 509/11.
  EXPECT_EQ(pic.At(424, 308), 1);
  // Without the curve only the data are drawn, and the window follows them.
  FakeConsole con2("q");
  GraphSession s2(con2, fs, canvas);
  EXPECT_EQ(comparePlot(s2, x, y, fx, fy, false, "x", "y"), 'q');
  EXPECT_EQ(canvas.Picture().At(424, 308), 0);
}

TEST(PlotWindowTest, InitialWindowCoversEveryPointAndOpensZeroSpans) {
  SpectrumMemory m;
  EXPECT_EQ(InitialWindow(m).xmin, 0);
  EXPECT_EQ(InitialWindow(m).ymin, -1);
  StorePoints(m[3], {2, 4}, {5, 5});  // flat
  m[3].occupied = true;
  m[3].figure = 0;  // counted even when not drawn
  DataWindow w = InitialWindow(m);
  EXPECT_EQ(w.xmin, 2);
  EXPECT_EQ(w.xmax, 4);
  EXPECT_DOUBLE_EQ(w.ymin, 4.75);
  EXPECT_DOUBLE_EQ(w.ymax, 5.25);
  StorePoints(m[5], {0}, {0});  // a single point at the origin
  m[5].occupied = true;
  m[3].occupied = false;
  w = InitialWindow(m);
  EXPECT_EQ(w.xmin, -1);
  EXPECT_EQ(w.xmax, 1);
}

TEST(PlotWindowTest, MovesStayInsideTheirBounds) {
  const MoveBounds b{100, 769, 30, 549};
  struct Case {
    MoveRect r;
    int arrow, step, dx, dy;
  };
  const std::vector<Case> cases{
      {{110, 40, 200, 100}, kKeyUp, 9, 0, -9},    // 31 > 30
      {{110, 40, 200, 100}, kKeyUp, 10, 0, 0},    // 30 is not above 30
      {{110, 40, 200, 545}, kKeyDown, 8, 0, 8},   // 545 + 8 - 5 < 549
      {{110, 40, 200, 545}, kKeyDown, 9, 0, 0},
      {{110, 40, 200, 100}, kKeyLeft, 9, -9, 0},
      {{110, 40, 200, 100}, kKeyLeft, 10, 0, 0},
      {{600, 40, 760, 100}, kKeyRight, 8, 8, 0},
      {{600, 40, 760, 100}, kKeyRight, 9, 0, 0},
      {{600, 40, 760, 100}, kKeyHome, 1, 0, 0},
  };
  for (Case c : cases) {
    const MoveRect before = c.r;
    const Pixel d = MoveBy(c.r, c.arrow, c.step, b);
    EXPECT_EQ(d.x, c.dx) << c.arrow << " " << c.step;
    EXPECT_EQ(d.y, c.dy) << c.arrow << " " << c.step;
    EXPECT_EQ(c.r.x1 - before.x1, c.dx);
    EXPECT_EQ(c.r.y2 - before.y2, c.dy);
  }
}

}  // namespace
}  // namespace tivro::graph
