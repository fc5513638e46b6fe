/*
 * Round-trips a canvas holding every palette entry through SavePng and LoadPngRgb, and checks that
 * both failure paths name the file.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

namespace tivro {
namespace {

TEST(PngFile, SavedPictureReadsBackColourForColour) {
  Canvas canvas;
  const ClipRect all;
  // Every palette entry once, and a line in the console colours.
  for (int i = 0; i < 256; ++i) canvas.Set(i, 3, static_cast<std::uint8_t>(i), all);
  canvas.DrawLine(10, 20, 789, 577, 11, all);
  testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(SavePng(canvas, dir.Path("plot.png"), &error)) << error;
  RgbImage image;
  ASSERT_TRUE(LoadPngRgb(dir.Path("plot.png"), &image, &error)) << error;
  EXPECT_EQ(image.width, kGraphicsWidth);
  EXPECT_EQ(image.height, kGraphicsHeight);
  EXPECT_EQ(image.rgb, CanvasToRgb(canvas).rgb);
  // Entry 11 is light cyan, 16 black.
  const std::size_t at = (3 * kGraphicsWidth + 11) * 3;
  EXPECT_EQ(image.rgb[at], 85);
  EXPECT_EQ(image.rgb[at + 1], 255);
  EXPECT_EQ(image.rgb[at + 2], 255);
  EXPECT_EQ(GraphicsPalette()[16], (Rgb{0, 0, 0}));
}

TEST(PngFile, FailuresNameTheFile) {
  Canvas canvas;
  testing::TempDir dir;
  std::string error;
  // The missing directories make the write fail.
  EXPECT_FALSE(SavePng(canvas, dir.Path("no/such/dir/plot.png"), &error));
  EXPECT_NE(error.find("no/such/dir/plot.png"), std::string::npos) << error;
  dir.Write("text.png", "not a picture");
  RgbImage image;
  EXPECT_FALSE(LoadPngRgb(dir.Path("text.png"), &image, &error));
  EXPECT_NE(error.find("text.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace tivro
