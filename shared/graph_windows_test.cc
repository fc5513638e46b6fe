/*
 * Tests the pop-up windows on a canvas that already holds a plot drawn in SetUp, so every window
 * covers frame, ticks and a diagonal that must come back. Each test takes the picture's pixels as
 * a snapshot, then opens, draws into, moves, redefines or closes windows, and compares whole
 * pictures or captured rectangles. The fixture declares the fake console and the canvas before the
 * GraphWindows that holds references to both. Misuse is caught as a program exit, and only the
 * console text written during that call is compared, to see which routine was named.
 */
#include "shared/graph_windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/testing/program_exit.h"
#include "shared/plot_engine.h"

namespace tivro {
namespace {

// The fonts are loaded once, through a function-local static, and shared by the canvas of every
// test.
std::shared_ptr<const GraphicsFonts> Fonts() {
  static const auto fonts = LoadGraphicsFonts();
  return fonts;
}

// A plot with frame, ticks and a diagonal, so that every window covers
// something that must come back.
class GraphWindowsTest : public ::testing::Test {
 protected:
  // The zero line is requested, so the frame, ticks, labels and any zero line all lie under the
  // windows; the green line runs from corner to corner of the picture and crosses every window the
  // tests define.
  void SetUp() override {
    const PlotArea area = initPlotWindow(g);
    g.SetColour(kCyan);
    drawAxes(g, true, {2.0, 16.0, -0.5, 1.5}, area);
    g.SetColour(kGreen);
    g.Line(0, 0, kGraphicsMaxX, kGraphicsMaxY);
  }
  std::vector<std::uint8_t> Pixels() const { return g.Picture().Pixels(); }
  // The capture takes the window's inclusive corners, so a window's contents can be compared
  // before and after a move.
  Image Rect(const GraphWindow& r) const {
    return g.Picture().Capture(r.x1, r.y1, r.x2, r.y2);
  }
  // Draws a menu into window i.
  void DrawMenu(int i) {
    // SelWindow comes first, so the text at (4, 4) and the line from (0, 0) to (30, 20) land
    // relative to the window's top-left corner; the viewport is left on the window afterwards.
    SelWindow(windows, i);
    ClearWindow(windows, i);
    BorderWindow(windows, i, kYellow);
    g.SetColour(kWhite);
    g.OutTextXY(4, 4, "1 - Plot");
    g.Line(0, 0, 30, 20);
  }

  FakeConsole console;
  CanvasGraphics g{Fonts()};
  GraphWindows windows{g, console};
};

// The border must reach the inclusive corner (459, 279). After DelWindow every pixel must match
// the snapshot, and table slot 0, which holds window 1, must be undefined.
TEST_F(GraphWindowsTest, ClosingRestoresThePictureByteForByte) {
  const auto before = Pixels();
  DefWindow(windows, 1, 300, 200, 459, 279);
  DrawMenu(1);
  EXPECT_NE(Pixels(), before);
  EXPECT_EQ(g.GetViewport(), (Viewport{300, 200, 459, 279, true}));
  EXPECT_EQ(g.Picture().At(459, 279), kYellow);  // the border
  DelWindow(windows, 1);
  EXPECT_EQ(Pixels(), before);
  EXPECT_EQ(g.GetViewport(), Viewport{});  // whole-picture coordinates again
  EXPECT_FALSE(windows.table[0].defined);
}

// The odd viewport and the brown colour are set first, to show that ClearWindow and BorderWindow
// put both back; (50, 30) lies inside the window and must be colour 0 after the clear.
TEST_F(GraphWindowsTest, ClearAndBorderKeepViewportAndColour) {
  DefWindow(windows, 2, 10, 10, 109, 59);
  g.SetViewport({5, 6, 7, 8, false});
  g.SetColour(kBrown);
  ClearWindow(windows, 2);
  BorderWindow(windows, 2, kLightBlue);
  EXPECT_EQ(g.GetViewport(), (Viewport{5, 6, 7, 8, false}));
  EXPECT_EQ(g.GetColour(), kBrown);
  EXPECT_EQ(g.Picture().At(109, 59), kLightBlue);
  EXPECT_EQ(g.Picture().At(50, 30), 0);
  EXPECT_EQ(SizeWindow(windows, 2), (GraphWindow{true, 10, 10, 109, 59}));
}

// The move by (37, -21) shifts every corner: 200 + 37 = 237, 100 - 21 = 79, 299 + 37 = 336, 179 -
// 21 = 158. The captured contents must match at the new place.
TEST_F(GraphWindowsTest, MoveCarriesTheContentsAndUncoversThePicture) {
  const auto before = Pixels();
  DefWindow(windows, 3, 200, 100, 299, 179);
  DrawMenu(3);
  const Image contents = Rect(SizeWindow(windows, 3));
  MovWindow(windows, 3, 37, -21);
  const GraphWindow moved = SizeWindow(windows, 3);
  EXPECT_EQ(moved, (GraphWindow{true, 237, 79, 336, 158}));
  EXPECT_EQ(Rect(moved), contents);
  DelWindow(windows, 3);
  EXPECT_EQ(Pixels(), before);
}

// Each move pushes a corner past an edge, for example -20 gives x1 = -10 and -301 gives y1 = -1.
// INT_MIN and INT_MAX check that the refusal does not depend on a sum that fits in an int. After
// every refused move the corners, the contents and the whole picture must be unchanged.
TEST_F(GraphWindowsTest, MoveBeyondTheEdgeLeavesTheWindowIntact) {
  const auto before = Pixels();
  DefWindow(windows, 1, 10, 300, 129, 379);
  DrawMenu(1);
  const Image contents = Rect(SizeWindow(windows, 1));
  const auto with_window = Pixels();
  const struct {
    int dx, dy;
  } refused[] = {{-20, 0}, {0, 300}, {700, 0}, {0, -301}, {INT_MIN, 0}, {0, INT_MAX}};
  for (const auto& m : refused) {
    MovWindow(windows, 1, m.dx, m.dy);
    EXPECT_EQ(SizeWindow(windows, 1), (GraphWindow{true, 10, 300, 129, 379})) << m.dx << "," << m.dy;
    EXPECT_EQ(Rect(SizeWindow(windows, 1)), contents);
    EXPECT_EQ(Pixels(), with_window);
  }
  DelWindow(windows, 1);
  EXPECT_EQ(Pixels(), before);
}

TEST_F(GraphWindowsTest, WindowSixKeepsItsPictureWhenMoved) {
  // MovWindow needs a buffer for the window's own contents; it must not be
  // the one holding window 6's covered picture.
  const auto before = Pixels();
  // Window 5 is defined and moved after window 6 has moved, so the move buffer is used again while
  // window 6's saved picture must survive until its own DelWindow.
  DefWindow(windows, 6, 400, 300, 499, 399);
  DrawMenu(6);
  MovWindow(windows, 6, -50, 40);
  DefWindow(windows, 5, 600, 100, 699, 149);
  MovWindow(windows, 5, 10, 10);
  DelWindow(windows, 5);
  DelWindow(windows, 6);
  EXPECT_EQ(Pixels(), before);
}

// The second DefWindow saves a picture that already contains the menu, so clearing and closing
// must bring back the menu, not the plain plot.
TEST_F(GraphWindowsTest, RedefiningSavesThePictureAnew) {
  DefWindow(windows, 1, 50, 50, 149, 99);
  DrawMenu(1);
  g.SetViewport({});
  const auto with_menu = Pixels();
  DefWindow(windows, 1, 50, 50, 149, 99);  // the menu is now "under" it
  ClearWindow(windows, 1);
  DelWindow(windows, 1);
  EXPECT_EQ(Pixels(), with_menu);
}

// Window 4 is defined and then deleted to show that a forgotten window counts as undefined;
// windows 1, 2, 3 and 5 were never defined. The last five cases cover numbers 0, 7 and -1, corners
// with x1 > x2, and x2 = 800, which lies off the picture.
TEST_F(GraphWindowsTest, MisuseEndsTheProgramNamingTheRoutine) {
  DefWindow(windows, 4, 10, 10, 20, 20);
  DelWindow(windows, 4);  // defined once, forgotten again
  const struct {
    const char* routine;
    std::function<void()> call;
  } cases[] = {
      {"SelWindow", [&] { SelWindow(windows, 1); }},
      {"SizeWindow", [&] { SizeWindow(windows, 2); }},
      {"ClearWindow", [&] { ClearWindow(windows, 3); }},
      {"BorderWindow", [&] { BorderWindow(windows, 4, kRed); }},
      {"MovWindow", [&] { MovWindow(windows, 5, 1, 1); }},
      {"SizeWindow", [&] { DelWindow(windows, 4); }},
      {"DefWindow", [&] { DefWindow(windows, 0, 10, 10, 20, 20); }},
      {"DefWindow", [&] { DefWindow(windows, 7, 10, 10, 20, 20); }},
      {"SelWindow", [&] { SelWindow(windows, -1); }},
      {"DefWindow", [&] { DefWindow(windows, 1, 30, 10, 20, 20); }},   // inverted
      {"DefWindow", [&] { DefWindow(windows, 1, 10, 10, 800, 20); }},  // off the picture
  };
  for (const auto& c : cases) {
    // The transcript length is taken before each call, so only the message of that call is
    // compared.
    const std::size_t said = console.Transcript().size();
    // CatchExit yields a value only when the call ended the program; the ASSERT stops this case if
    // the call returned normally.
    const auto exit = testing::CatchExit(c.call);
    ASSERT_TRUE(exit.has_value()) << c.routine;
    EXPECT_EQ(exit->code, kExitWindowMisuse);
    EXPECT_EQ(console.Transcript().substr(said),
              std::string("ERROR in procedure (or function) ") + c.routine + " !!!\n");
  }
}

}  // namespace
}  // namespace tivro
