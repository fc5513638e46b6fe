// The graphics window the analysis programs draw their plots in: 800 x 600
// pixels, origin at the top left, x to the right and y downwards, 256
// palette colours of which the programs use 0..15 (the colours of
// platform/console.h).
//
// Drawing is pixel-exact and deterministic: lines are one pixel thick with
// no anti-aliasing, so a picture can be compared byte for byte.  All
// coordinates are relative to the current viewport's top-left corner; with
// clipping on nothing is drawn outside the viewport, and nothing is ever
// drawn outside the 800 x 600 picture.  Coordinates may be any int: a line
// to a point far outside the picture is drawn as far as it is visible.
#ifndef TIVRO_PLATFORM_GRAPHICS_H_
#define TIVRO_PLATFORM_GRAPHICS_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace tivro {

class Canvas;

constexpr int kGraphicsWidth = 800;
constexpr int kGraphicsHeight = 600;
constexpr int kGraphicsMaxX = kGraphicsWidth - 1;   // 799
constexpr int kGraphicsMaxY = kGraphicsHeight - 1;  // 599

// A rectangle of the picture, corners inclusive, in whole-picture pixels.
// An inverted rectangle (x1 > x2 or y1 > y2) is empty: with clipping on,
// nothing is drawn; a clear does nothing.
struct Viewport {
  int x1 = 0;
  int y1 = 0;
  int x2 = kGraphicsMaxX;
  int y2 = kGraphicsMaxY;
  bool clip = true;
  bool operator==(const Viewport&) const = default;
};

// Font 0 is the 8 x 8 bitmap font (8 x size pixels a character); font 1 a
// triplex (three-stroke) face advancing 8 x size pixels a character; font 3
// a sans-serif face advancing 6 x size pixels (12 at size 2).  Any other
// font number is taken as 0.  Sizes below 1 count as 1, above 10 as 10.
enum Font : int { kBitmapFont = 0, kTriplexFont = 1, kSansSerifFont = 3 };
// Horizontal text reads left to right with (x, y) the top-left corner of
// its first character; vertical text reads bottom to top (turned a quarter
// anticlockwise) inside the box x..x+TextHeight-1, y..y+TextWidth-1, the
// tops of the letters towards x.
enum TextDirection : int { kHorizontal = 0, kVertical = 1 };

struct TextStyle {
  int font = kBitmapFont;
  int direction = kHorizontal;
  int size = 1;
  bool operator==(const TextStyle&) const = default;
};

// Palette numbers of a rectangle of the picture, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool operator==(const Image&) const = default;
};

// The largest rectangle GetImage captures: twice the picture each way, so
// that a rectangle partly outside the picture keeps its size.
constexpr int kMaxImageWidth = 2 * kGraphicsWidth;
constexpr int kMaxImageHeight = 2 * kGraphicsHeight;

class Graphics {
 public:
  virtual ~Graphics() = default;

  // Shows the window (if there is a display), clears the whole picture and
  // resets the state: whole-picture viewport with clipping, colour 15, the
  // bitmap font horizontal at size 1.
  virtual void Open() = 0;
  // Takes the window off the screen; the picture stays in memory.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Shows on the screen what has been drawn since the last Flush (the
  // window also catches up by itself while the console waits for a key).
  virtual void Flush() = 0;

  // Colour 0..255 (taken modulo 256).
  virtual void SetColour(int colour) = 0;
  virtual int GetColour() const = 0;
  // The viewport is stored as given; see Viewport for an inverted one.
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual Viewport GetViewport() const = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
  virtual TextStyle GetTextStyle() const = 0;

  // In the current colour, relative to the viewport.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Radius 0..100000 pixels; a negative or larger one draws nothing.
  virtual void Circle(int x, int y, int radius) = 0;
  virtual void PutPixel(int x, int y, int colour) = 0;
  // Code page 437 text in the current style and colour.
  virtual void OutTextXY(int x, int y, std::string_view text) = 0;
  // Length of `text` along its direction, and the thickness across it.
  virtual int TextWidth(std::string_view text) const = 0;
  virtual int TextHeight(std::string_view text) const = 0;

  // Fills the viewport (its part inside the picture) with colour 0.
  virtual void ClearViewport() = 0;
  // Fills the whole picture with colour 0; the viewport stays.
  virtual void ClearDevice() = 0;
  // Captures the rectangle (x1, y1)-(x2, y2), relative to the viewport;
  // pixels outside the picture read as 0.  An inverted rectangle, or one
  // wider than kMaxImageWidth or higher than kMaxImageHeight, gives an
  // empty image.
  virtual Image GetImage(int x1, int y1, int x2, int y2) const = 0;
  // Copies `image` with its top-left corner at (x, y), clipped like drawing.
  virtual void PutImage(int x, int y, const Image& image) = 0;

  // The picture itself (for saving it, and for tests).
  virtual const Canvas& Picture() const = 0;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_GRAPHICS_H_
