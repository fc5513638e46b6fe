// The picture of the graphics window in memory: 800 x 600 palette numbers
// and the 256-entry palette that turns them into colours, with the pixel
// operations every Graphics implementation builds on.
//
// Coordinates here are whole-picture pixels as 64-bit integers, so that a
// viewport offset added to any int cannot overflow; every operation is
// clipped to a ClipRect that lies inside the picture.
#ifndef TIVRO_PLATFORM_CANVAS_H_
#define TIVRO_PLATFORM_CANVAS_H_

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace tivro {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The palette: 0..15 the sixteen VGA colours of the console (0 black ...
// 15 white), 16..31 a grey ramp from black, 32..247 a 6 x 6 x 6 colour
// cube, 248..255 black.
const std::array<Rgb, 256>& GraphicsPalette();

// Inclusive pixel bounds; empty when x1 > x2 or y1 > y2.
struct ClipRect {
  std::int64_t x1 = 0, y1 = 0, x2 = kGraphicsMaxX, y2 = kGraphicsMaxY;
  bool Empty() const { return x1 > x2 || y1 > y2; }
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
};

// The intersection of a viewport with the picture (the whole picture when
// `use_viewport` is false).
ClipRect ClipOf(const Viewport& viewport, bool use_viewport);

class Canvas {
 public:
  Canvas() : pixels_(kGraphicsWidth * kGraphicsHeight, 0) {}

  std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Counts changes: a window shows the picture again when it moved on.
  std::uint64_t Version() const { return version_; }

  void Set(std::int64_t x, std::int64_t y, std::uint8_t colour, const ClipRect& clip);
  // `rect` lies inside the picture (as ClipOf makes it) or is empty.
  void Fill(const ClipRect& rect, std::uint8_t colour);
  // The line between two points, one pixel a step along the longer axis;
  // on the minor axis each step is the nearest pixel to the exact line
  // (half-way goes away from the end with the smaller major coordinate),
  // so a line and its reverse cover the same pixels.
  void DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                std::uint8_t colour, const ClipRect& clip);
  // Midpoint circle; radius 0 is the centre pixel.
  void DrawCircle(std::int64_t cx, std::int64_t cy, int radius, std::uint8_t colour,
                  const ClipRect& clip);
  // Capture and copy-back of rectangles (see Graphics::GetImage/PutImage).
  Image Capture(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const;
  void Paste(std::int64_t x, std::int64_t y, const Image& image, const ClipRect& clip);

  // Replaces the whole picture (for loading a saved one in tests).
  void Assign(const std::vector<std::uint8_t>& pixels);

 private:
  static std::size_t Index(std::int64_t x, std::int64_t y) {
    return static_cast<std::size_t>(y * kGraphicsWidth + x);
  }

  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_CANVAS_H_
