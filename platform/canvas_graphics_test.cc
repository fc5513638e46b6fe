/*
 * Checks CanvasGraphics by drawing and then collecting every pixel of one colour from the picture.
 * Each test starts on a freshly opened object, so the picture is black and colour, viewport and
 * style are at their defaults; the fonts are loaded once and shared by all tests.
 */
#include "platform/canvas_graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "platform/recording_graphics.h"

namespace tivro {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

std::shared_ptr<const GraphicsFonts> Fonts() {
  static const auto fonts = LoadGraphicsFonts();
  return fonts;
}

// Scans all 800 x 600 pixels, row by row.
PixelSet PixelsOf(const Canvas& c, int colour) {
  PixelSet s;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (c.At(x, y) == colour) s.insert({x, y});
    }
  }
  return s;
}

class CanvasGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { g.Open(); }
  CanvasGraphics g{Fonts()};
};

TEST_F(CanvasGraphicsTest, LinesAreTheNearestPixelsEitherWay) {
  const struct {
    int x1, y1, x2, y2;
    PixelSet pixels;
  } cases[] = {
      // Rise 2 over 5: offsets 0.4 and 1.6 round down, 0.8 and 1.2 to 1.
      {10, 10, 15, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
      // Half-way steps (0.5, 1.5) go away from the left end.
      {20, 20, 24, 22, {{20, 20}, {21, 21}, {22, 21}, {23, 22}, {24, 22}}},
      // Steep: one pixel per row.
      {30, 30, 31, 33, {{30, 30}, {30, 31}, {31, 32}, {31, 33}}},
      {40, 40, 40, 40, {{40, 40}}},
  };
  for (const auto& c : cases) {
    // Each case is drawn both ways on a cleared picture and must cover the same pixels.
    for (bool reversed : {false, true}) {
      g.ClearDevice();
      g.SetColour(kYellow);
      if (reversed) {
        g.Line(c.x2, c.y2, c.x1, c.y1);
      } else {
        g.Line(c.x1, c.y1, c.x2, c.y2);
      }
      EXPECT_EQ(PixelsOf(g.Picture(), kYellow), c.pixels) << c.x1 << "," << c.y1 << " reversed "
                                                          << reversed;
    }
  }
}

TEST_F(CanvasGraphicsTest, LineToAFarPointIsDrawnAsFarAsItShows) {
  // The slope 1/2 to a point two thousand million pixels away: x = 799
  // lies half-way between rows 399 and 400 and goes to 400.
  g.SetColour(kWhite);
  g.Line(0, 0, 2000000000, 1000000000);
  const PixelSet drawn = PixelsOf(g.Picture(), kWhite);
  // One pixel per visible column, x = 0..799, since the rows stay below 600.
  EXPECT_EQ(drawn.size(), 800u);
  EXPECT_TRUE(drawn.count({799, 400}));
  EXPECT_TRUE(drawn.count({1, 1}));  // 0.5 goes up too
  // Corners 2^32 - 1 apart give slope 1 through the origin, y = x, so the last visible point is
  // (599, 599).
  g.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_TRUE(PixelsOf(g.Picture(), kWhite).count({599, 599}));
}

TEST_F(CanvasGraphicsTest, ViewportMovesTheOriginAndClips) {
  g.SetViewport({100, 100, 199, 149, true});
  g.SetColour(kLightGreen);
  // The viewport origin (100,100) turns row 10 into 110, and the clip keeps x = 100..199.
  g.Line(-50, 10, 500, 10);
  PixelSet expected;
  for (int x = 100; x <= 199; ++x) expected.insert({x, 110});
  EXPECT_EQ(PixelsOf(g.Picture(), kLightGreen), expected);

  g.SetViewport({100, 100, 199, 149, false});  // clipped to the picture only
  g.SetColour(kRed);
  // Without clipping, -150..599 becomes -50..699 and the picture cuts it to 0..699.
  g.Line(-150, 20, 599, 20);
  EXPECT_EQ(PixelsOf(g.Picture(), kRed).size(), 700u);  // x = 0..699

  g.SetViewport({300, 300, 200, 350, true});  // inverted: nothing shows
  g.SetColour(kBlue);
  // With x1 > x2 the clip is empty, so neither the rectangle nor the pixel draws anything.
  g.Rectangle(-100, -100, 100, 100);
  g.PutPixel(0, 0, kBlue);
  EXPECT_TRUE(PixelsOf(g.Picture(), kBlue).empty());
}

TEST_F(CanvasGraphicsTest, ClearsTouchOnlyTheirArea) {
  g.SetColour(kWhite);
  g.Rectangle(0, 0, kGraphicsMaxX, kGraphicsMaxY);
  g.SetViewport({0, 0, 9, 9, false});  // cleared even without clipping
  // Clears columns and rows 0..9 only, leaving the border at (10,0) and (0,10).
  g.ClearViewport();
  EXPECT_EQ(g.Picture().At(5, 0), 0);
  EXPECT_EQ(g.Picture().At(10, 0), kWhite);
  EXPECT_EQ(g.Picture().At(0, 10), kWhite);
  g.ClearDevice();
  EXPECT_TRUE(PixelsOf(g.Picture(), kWhite).empty());
  // ClearDevice leaves the viewport as it was.
  EXPECT_EQ(g.GetViewport(), (Viewport{0, 0, 9, 9, false}));
}

TEST_F(CanvasGraphicsTest, CirclesAreSymmetricRings) {
  g.SetColour(kMagenta);
  g.Circle(50, 60, 2);
  const PixelSet ring = PixelsOf(g.Picture(), kMagenta);
  // Radius 2 traced: the octant gives (2,0) and (2,1), and their mirrors make 12 distinct pixels.
  EXPECT_EQ(ring, (PixelSet{{48, 59}, {48, 60}, {48, 61}, {49, 58}, {49, 62}, {50, 58},
                            {50, 62}, {51, 58}, {51, 62}, {52, 59}, {52, 60}, {52, 61}}));
  g.Circle(10, 10, 0);
  EXPECT_EQ(g.Picture().At(10, 10), kMagenta);
  g.SetColour(kCyan);
  g.Circle(10, 10, -1);
  // A negative radius and one over 100000 draw nothing.
  g.Circle(10, 10, 100001);
  EXPECT_TRUE(PixelsOf(g.Picture(), kCyan).empty());
}

TEST_F(CanvasGraphicsTest, CapturedRectangleGoesBackUnchanged) {
  g.SetColour(kLightRed);
  g.Line(0, 0, 30, 17);
  // Columns -5..24 and rows -3..12 make 30 x 16, with picture (0,0) at row 3, column 5.
  const Image image = g.GetImage(-5, -3, 24, 12);  // partly outside the picture
  ASSERT_EQ(image.width, 30);
  ASSERT_EQ(image.height, 16);
  EXPECT_EQ(image.pixels[3 * 30 + 5], kLightRed);  // (0, 0)
  EXPECT_EQ(image.pixels[0], 0);                   // outside reads as 0
  const Canvas before = g.Picture();
  g.ClearDevice();
  // Pasting back at the same corner drops the parts outside the picture, which read as 0 anyway.
  g.PutImage(-5, -3, image);
  const Image again = g.GetImage(-5, -3, 24, 12);
  EXPECT_EQ(again, image);
  EXPECT_EQ(g.GetImage(5, 5, 4, 9).width, 0);  // inverted
  // One pixel wider than kMaxImageWidth is refused.
  EXPECT_EQ(g.GetImage(0, 0, kMaxImageWidth, 10).width, 0);
  EXPECT_NE(before.Pixels(), g.Picture().Pixels());  // the rest of the line is gone
}

TEST_F(CanvasGraphicsTest, StateIsKeptAndOpenResetsIt) {
  g.SetColour(258);
  // 258 & 0xFF = 2.
  EXPECT_EQ(g.GetColour(), 2);
  g.SetTextStyle({7, 5, 0});
  EXPECT_EQ(g.GetTextStyle(), (TextStyle{kBitmapFont, kHorizontal, 1}));
  g.SetViewport({1, 2, 3, 4, false});
  // Lands at (1,2) through the viewport origin; Open blanks it again.
  g.PutPixel(0, 0, kYellow);
  g.Open();
  EXPECT_EQ(g.GetColour(), kWhite);
  EXPECT_EQ(g.GetViewport(), Viewport{});
  EXPECT_EQ(g.Picture().At(1, 2), 0);
  EXPECT_TRUE(g.IsOpen());
  g.Close();
  EXPECT_FALSE(g.IsOpen());
}

TEST_F(CanvasGraphicsTest, RecordingPassesOnAndNotesColourAndViewport) {
  RecordingGraphics rec(g);
  rec.SetViewport({100, 20, 779, 549, true});
  rec.SetColour(kCyan);
  rec.Line(1, 2, 3, 4);
  rec.PutPixel(5, 6, kGreen);
  // Only the line and the pixel are recorded, not the setters, though the line notes colour 3 and
  // the viewport.
  ASSERT_EQ(rec.Ops().size(), 2u);
  EXPECT_EQ(rec.Ops()[0].ToString(), "line 1,2-3,4 c3 vp 100,20-779,549");
  EXPECT_EQ(rec.Ops()[1].colour, kGreen);
  // The calls also reach g, offset by the viewport: (1,2) lands at (101,22).
  EXPECT_EQ(g.Picture().At(101, 22), kCyan);
  EXPECT_EQ(g.Picture().At(105, 26), kGreen);
}

}  // namespace
}  // namespace tivro
