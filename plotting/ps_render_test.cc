// The PostScript figure against the window's own picture: Ghostscript
// renders the file, and frame, ticks and curves must fall on the pixels
// the window lit, within two pixels.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/png_file.h"
#include "platform/testing/program_exit.h"
#include "platform/testing/temp_dir.h"
#include "plotting/interactive_plot.h"
#include "plotting/slot_files.h"

namespace tivro::graph {
namespace {

// Ghostscript at 90 dpi maps one unit of the body (0.8 point after the
// prologue's scale) to one device pixel.  On a Letter page (612 x 792
// points, 765 x 990 pixels) the prologue's rotation and translation put
// screen pixel (x, y) at device column 51 + y, row 890 - x:
//   page x = 520 - 0.8 (599 - y) = 40.8 + 0.8 y points -> 51 + y pixels
//   page y = 80 + 0.8 x points -> 990 - (100 + x) pixels from the top.
constexpr int kPageWidth = 765, kPageHeight = 990;
int DeviceColumn(int y) { return 51 + y; }
int DeviceRow(int x) { return 890 - x; }

bool Dark(const RgbImage& im, int col, int row) {
  if (col < 0 || row < 0 || col >= im.width || row >= im.height) return false;
  const std::size_t i = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(im.width) +
                             static_cast<std::size_t>(col));
  return im.rgb[i] + im.rgb[i + 1] + im.rgb[i + 2] < 600;  // not white paper
}

bool DarkNear(const RgbImage& im, int col, int row, int r) {
  for (int dc = -r; dc <= r; ++dc) {
    for (int dr = -r; dr <= r; ++dr) {
      if (Dark(im, col + dc, row + dr)) return true;
    }
  }
  return false;
}

bool LitNear(const Canvas& c, int x, int y, int r) {
  for (int dx = -r; dx <= r; ++dx) {
    for (int dy = -r; dy <= r; ++dy) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < kGraphicsWidth && py < kGraphicsHeight && c.At(px, py) != 0) return true;
    }
  }
  return false;
}

TEST(PsRenderTest, GhostscriptDrawsTheFigureWhereTheWindowDoes) {
  if (std::system("gs --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  testing::TempDir dir;
  VirtualFileSystem fs;
  CanvasGraphics canvas(LoadGraphicsFonts());
  FakeConsole con("P2fig\rQ");
  GraphSession s(con, fs, canvas);
  canvas.Open();
  // Measured Cu foil mu(E), and the same spectrum halved and raised drawn
  // with crosses: lines and markers both.
  const SlotFileData cu = ParseSlotFile(kXYFile, testing::ReadWholeFile(testing::SourcePath("plotting/testdata/cu.xmu")), "cu.xmu");
  ASSERT_TRUE(cu.ok) << cu.error;
  StorePoints(s.memory[1], cu.x, cu.y);
  std::vector<double> half;
  for (double v : cu.y) half.push_back(0.5 * v + 1.5);
  StorePoints(s.memory[2], cu.x, half);
  for (int n : {1, 2}) {
    s.memory[n].occupied = true;
    s.memory[n].colour = SlotColour(n);
  }
  s.memory[2].figure = 4;
  ASSERT_FALSE(testing::CatchExit([&] { RunInteractivePlot(s); }));
  ASSERT_TRUE(fs.Has("fig.ps"));
  dir.Write("fig.ps", fs.Content("fig.ps"));

  const std::string cmd = "cd '" + dir.path() +
                          "' && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r90 -g" +
                          std::to_string(kPageWidth) + "x" + std::to_string(kPageHeight) +
                          " -sOutputFile=fig.png fig.ps >gs.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.Read("gs.out");
  EXPECT_EQ(dir.Read("gs.out"), "");  // no error, no warning
  RgbImage page;
  std::string error;
  ASSERT_TRUE(LoadPngRgb(dir.Path("fig.png"), &page, &error)) << error;
  ASSERT_EQ(page.width, kPageWidth);
  ASSERT_EQ(page.height, kPageHeight);

  // Inside the frame (and the frame itself) every lit window pixel has ink
  // near it on the page, and every inked page pixel a lit window pixel.
  const Canvas& pic = canvas.Picture();
  const PlotArea a = GraphPlotArea();
  int lit = 0, missing = 0, extra = 0, inked = 0;
  for (int x = a.left - 1; x <= a.right + 1; ++x) {
    for (int y = a.top - 1; y <= a.bottom + 1; ++y) {
      if (pic.At(x, y) != 0) {
        ++lit;
        if (!DarkNear(page, DeviceColumn(y), DeviceRow(x), 2)) ++missing;
      }
      if (Dark(page, DeviceColumn(y), DeviceRow(x))) {
        ++inked;
        if (!LitNear(pic, x, y, 2)) ++extra;
      }
    }
  }
  EXPECT_GT(lit, 4000);  // frame, ticks and two curves of 1500 points
  EXPECT_GT(inked, 4000);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(extra, 0);
}


TEST(PsRenderTest, EveryFigureFontAndTitleRendersWithoutAWord) {
  if (std::system("gs --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  testing::TempDir dir;
  VirtualFileSystem fs;
  CanvasGraphics canvas(LoadGraphicsFonts());
  // Titles with parentheses (one unbalanced), a backslash, the Angstrom
  // sign, a superscript and Greek letters; B/W and colour figures.
  FakeConsole con("Ak (1/\x8f) (\\\r\xe5\xfd(\x8f\xfd) \xe0\x7f\xf8)\rP1bw\rZP2colour\rQ");
  GraphSession s(con, fs, canvas);
  canvas.Open();
  for (int n = 1; n <= 13; ++n) {
    std::vector<double> x, y;
    for (int i = 0; i < 30; ++i) {
      x.push_back(i);
      y.push_back(n + 0.5 * std::sin(i * 0.7) - 7);
    }
    StorePoints(s.memory[n], x, y);
    s.memory[n].occupied = true;
    s.memory[n].colour = SlotColour(n);
    s.memory[n].figure = n <= 12 ? n : 0;
    s.memory[n].fillShade = n % 12;
  }
  ASSERT_FALSE(testing::CatchExit([&] { RunInteractivePlot(s); }));
  for (const char* name : {"bw.ps", "colour.ps"}) {
    ASSERT_TRUE(fs.Has(name)) << name;
    dir.Write(name, fs.Content(name));
    const std::string cmd = "cd '" + dir.path() + "' && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r90 " +
                            "-sOutputFile=out.png " + name + " >gs.out 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << name << ": " << dir.Read("gs.out");
    EXPECT_EQ(dir.Read("gs.out"), "") << name;
  }
  EXPECT_NE(fs.Content("bw.ps").find("m (k \\(1/) show"), std::string::npos);
  EXPECT_NE(fs.Content("bw.ps").find("m (\\) \\(\\\\) show"), std::string::npos);
}

}  // namespace
}  // namespace tivro::graph
