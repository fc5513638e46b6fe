/*
 * Draws into the Canvas's pixel vector and reads rectangles back out of it. Lines and circles are
 * built pixel by pixel through Set, so each point is tested against the ClipRect that ClipOf makes
 * from a viewport, while Fill and Paste index directly and rely on their rectangle lying inside
 * the picture. Each write that is not turned away raises version_, so a window can tell the
 * picture changed; Capture only reads. The palette is built by MakePalette once, on first use.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <utility>

namespace tivro {
namespace {

using Wide = __int128;  // 2 * step * rise of a line between int64 corners

std::array<Rgb, 256> MakePalette() {
  // The VGA text-mode colours: 0xAA for the normal intensity, 0x55 added
  // for the bright half; brown (6) is dark yellow with its green halved.
  std::array<Rgb, 256> p{};
  const Rgb vga[16] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                       {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                       {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                       {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  std::copy(std::begin(vga), std::end(vga), p.begin());
  // Greys 16..31 step by 17, so i = 15 gives 255, full white.
  for (int i = 0; i < 16; ++i) {
    const auto level = static_cast<std::uint8_t>(i * 17);
    p[16 + i] = {level, level, level};
  }
  // Cube index i = 36*r + 6*g + b, each level 0..5 scaled by 51; e.g. i = 215 is (5,5,5), white.
  // Entries 248..255 keep their zero start and stay black.
  for (int i = 0; i < 216; ++i) {
    const auto step = [](int v) { return static_cast<std::uint8_t>(v * 51); };
    p[32 + i] = {step(i / 36), step(i / 6 % 6), step(i % 6)};
  }
  return p;
}

// The minor-axis offset of step `i` of a line rising `rise` over `run`
// steps (run > 0): the nearest whole number to i*rise/run, halves up.
std::int64_t MinorOffset(std::int64_t i, std::int64_t rise, std::int64_t run) {
  // Equals floor(i*rise/run + 1/2) because i and rise are never negative here: rise 2 over run 5
  // at i = 2 gives (8+5)/10 = 1, and rise 2 over 4 at i = 1 gives 8/8 = 1, so halves go up. With
  // corners 2^32 - 1 apart, as from INT_MIN to INT_MAX, 2*i*rise nears 2^65, which is why the
  // product is 128-bit.
  return static_cast<std::int64_t>((Wide{2} * i * rise + run) / (Wide{2} * run));
}

}  // namespace

const std::array<Rgb, 256>& GraphicsPalette() {
  // Built on the first call and shared by every later one.
  static const std::array<Rgb, 256> palette = MakePalette();
  return palette;
}

ClipRect ClipOf(const Viewport& viewport, bool use_viewport) {
  ClipRect r;
  if (!use_viewport) return r;
  // A viewport reaching outside is cut to the picture; an inverted one stays inverted and so is
  // Empty.
  r.x1 = std::max<std::int64_t>(viewport.x1, 0);
  r.y1 = std::max<std::int64_t>(viewport.y1, 0);
  r.x2 = std::min<std::int64_t>(viewport.x2, kGraphicsMaxX);
  r.y2 = std::min<std::int64_t>(viewport.y2, kGraphicsMaxY);
  return r;
}

void Canvas::Set(std::int64_t x, std::int64_t y, std::uint8_t colour, const ClipRect& clip) {
  if (!clip.Contains(x, y)) return;
  pixels_[Index(x, y)] = colour;
  ++version_;
}

void Canvas::Fill(const ClipRect& rect, std::uint8_t colour) {
  if (rect.Empty()) return;
  ++version_;
  for (std::int64_t y = rect.y1; y <= rect.y2; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(rect.x1, y)),
                rect.x2 - rect.x1 + 1, colour);
  }
}

void Canvas::DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      std::uint8_t colour, const ClipRect& clip) {
  if (clip.Empty()) return;
  const std::int64_t adx = x2 > x1 ? x2 - x1 : x1 - x2;
  const std::int64_t ady = y2 > y1 ? y2 - y1 : y1 - y2;
  // A zero-length line is one pixel; this also keeps run > 0 for MinorOffset below.
  if (adx == 0 && ady == 0) {
    Set(x1, y1, colour, clip);
    return;
  }
  // Only the steps whose major coordinate lies inside the clip rectangle
  // are visited, so a line to a point far away costs no more than the
  // picture is wide.
  if (adx >= ady) {
    // Walking from the end with the smaller major coordinate makes a line and its reverse round
    // alike.
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int64_t sy = y2 >= y1 ? 1 : -1;
    // The major loop is clamped to the clip, while the minor coordinate is still checked in Set.
    // For (0,0) to (2e9,1e9) x runs only 0..799, and at 799 the offset is (1598e9 + 2e9) / 4e9 =
    // 400.
    for (std::int64_t x = std::max(x1, clip.x1); x <= std::min(x2, clip.x2); ++x) {
      Set(x, y1 + sy * MinorOffset(x - x1, ady, adx), colour, clip);
    }
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int64_t sx = x2 >= x1 ? 1 : -1;
    for (std::int64_t y = std::max(y1, clip.y1); y <= std::min(y2, clip.y2); ++y) {
      Set(x1 + sx * MinorOffset(y - y1, adx, ady), y, colour, clip);
    }
  }
}

void Canvas::DrawCircle(std::int64_t cx, std::int64_t cy, int radius, std::uint8_t colour,
                        const ClipRect& clip) {
  if (radius < 0 || radius > 100000) return;
  std::int64_t x = radius, y = 0, err = 1 - radius;
  // Walks one octant from (radius, 0) until x < y and mirrors each point eight ways; err decides
  // when x steps in. Radius 0 plots only the centre, radius 2 yields 12 distinct pixels.
  while (x >= y) {
    const std::int64_t pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y},
                                    {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : pts) Set(cx + p[0], cy + p[1], colour, clip);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

Image Canvas::Capture(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const {
  Image image;
  // Inverted corners, or a width or height above the limits, give a default Image; corners outside
  // the picture are allowed and those pixels read as 0.
  if (x1 > x2 || y1 > y2 || x2 - x1 >= kMaxImageWidth || y2 - y1 >= kMaxImageHeight) return image;
  image.width = static_cast<int>(x2 - x1 + 1);
  image.height = static_cast<int>(y2 - y1 + 1);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  const ClipRect whole;
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      if (whole.Contains(x1 + col, y1 + row)) {
        image.pixels[static_cast<std::size_t>(row) * image.width + col] =
            pixels_[Index(x1 + col, y1 + row)];
      }
    }
  }
  return image;
}

void Canvas::Paste(std::int64_t x, std::int64_t y, const Image& image, const ClipRect& clip) {
  // An image whose pixel count is not width*height is ignored; otherwise version_ rises even if
  // the clip hides every pixel.
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) return;
  ++version_;
  for (int row = 0; row < image.height; ++row) {
    if (y + row < clip.y1 || y + row > clip.y2) continue;
    for (int col = 0; col < image.width; ++col) {
      if (x + col < clip.x1 || x + col > clip.x2) continue;
      pixels_[Index(x + col, y + row)] =
          image.pixels[static_cast<std::size_t>(row) * image.width + col];
    }
  }
}

void Canvas::Assign(const std::vector<std::uint8_t>& pixels) {
  // A vector of any other size than the picture's is ignored.
  if (pixels.size() != pixels_.size()) return;
  pixels_ = pixels;
  ++version_;
}

}  // namespace tivro
