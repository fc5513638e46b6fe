/*
 * Loads the three graphics fonts through one loader that ends the program on failure, and draws
 * text in them onto a Canvas. Every public function first passes the style through NormalStyle, so
 * font, direction and size are settled before any advance or pixel is computed. DrawText then
 * sends the text to the bitmap or the stroke renderer. Both give each byte one fixed-width cell
 * and, for vertical text, put the last character at the top so the string reads upwards.
 * CharAdvance ties the two together: bitmap cells are 8 x size, and stroke glyphs are scaled so
 * that kStrokeCellUnits fill one advance.
 */
#include "platform/graphics_fonts.h"

#include <algorithm>
#include <cmath>

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

// Nearest pixel, halves upward: deterministic for the glyph outlines.
std::int64_t Pixel(double v) { return static_cast<std::int64_t>(std::floor(v + 0.5)); }

// Each byte indexes the 256-glyph table as unsigned, so bytes above 127 are valid. Bit 0x80 of a
// row is the glyph's leftmost column, and each set bit becomes an s x s block of pixels.
void DrawBitmapText(Canvas& canvas, const BitmapFont& font, const TextStyle& style,
                    std::int64_t x, std::int64_t y, std::string_view text, std::uint8_t colour,
                    const ClipRect& clip) {
  const int s = style.size, cell = 8 * s;
  const auto n = static_cast<std::int64_t>(text.size());
  for (std::int64_t i = 0; i < n; ++i) {
    const BitmapGlyph& g = font.glyphs[static_cast<unsigned char>(text[i])];
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (!(g[gy] & (0x80 >> gx))) continue;
        // Vertical text: the glyph's left goes down, its top to the left.
        const std::int64_t px = style.direction == kHorizontal ? x + i * cell + gx * s : x + gy * s;
        const std::int64_t py =
            style.direction == kHorizontal ? y + gy * s : y + (n - 1 - i) * cell + (7 - gx) * s;
        for (int dy = 0; dy < s; ++dy) {
          for (int dx = 0; dx < s; ++dx) canvas.Set(px + dx, py + dy, colour, clip);
        }
      }
    }
  }
}

void DrawStrokeText(Canvas& canvas, const StrokeFont& font, const TextStyle& style,
                    std::int64_t x, std::int64_t y, std::string_view text, std::uint8_t colour,
                    const ClipRect& clip) {
  const int advance = CharAdvance(style);
  // Pixels per font unit. For the sans face at size 2 the advance is 12, so a glyph as wide as the
  // cell spans 12 pixels.
  const double scale = static_cast<double>(advance) / kStrokeCellUnits;
  const auto n = static_cast<std::int64_t>(text.size());
  for (std::int64_t i = 0; i < n; ++i) {
    const StrokeGlyph& g = font.glyphs[static_cast<unsigned char>(text[i])];
    // A glyph wider than the cell is narrowed to fit it; a narrow one is
    // centred in it.
    const int width = g.right - g.left;
    // A glyph twice the cell's width gets squeeze 0.5 and offset 0. A glyph half the cell's width
    // keeps squeeze 1 and gets a quarter-cell offset on each side.
    const double squeeze = width > kStrokeCellUnits ? double{kStrokeCellUnits} / width : 1.0;
    const double offset = (kStrokeCellUnits - width * squeeze) / 2;
    auto to_pixel = [&](const StrokePoint& p, std::int64_t& px, std::int64_t& py) {
      // along is measured from the cell's left edge and across from kStrokeTopUnits, both in
      // pixels, so the cell's top lands on y. In vertical text along is flipped to advance -
      // along, which puts the glyph's left at the bottom of its cell.
      const double along = (offset + (p.x - g.left) * squeeze) * scale;
      const double across = (p.y - kStrokeTopUnits) * scale;
      if (style.direction == kHorizontal) {
        px = x + i * advance + Pixel(along);
        py = y + Pixel(across);
      } else {
        px = x + Pixel(across);
        py = y + (n - 1 - i) * advance + Pixel(advance - along);
      }
    };
    // Each stroke is a pen-down polyline: its first point places the pen and every later point
    // draws a segment from the previous one, so a one-point stroke draws nothing.
    for (const auto& stroke : g.strokes) {
      std::int64_t x0, y0, x1, y1;
      to_pixel(stroke[0], x0, y0);
      for (std::size_t k = 1; k < stroke.size(); ++k) {
        to_pixel(stroke[k], x1, y1);
        canvas.DrawLine(x0, y0, x1, y1, colour, clip);
        x0 = x1;
        y0 = y1;
      }
    }
  }
}

// The loaders report failure only through a non-empty error string, so that string, not the
// returned font, decides whether the program ends.
template <typename Font, typename Loader>
Font LoadOrDie(const std::string& path, const char* package, Loader load) {
  std::string error;
  Font font = load(path, &error);
  if (!error.empty()) {
    Terminate(kExitFileNotFound, "Graphics font " + error + "; it comes with the Debian package " +
                                     package + " (install.sh installs it).");
  }
  return font;
}

}  // namespace

// The fonts load in the order bitmap, triplex, sans, and the first failure ends the program before
// the later files are read. They are returned shared and const so that several Graphics objects
// can use one copy.
std::shared_ptr<const GraphicsFonts> LoadGraphicsFonts(const FontFiles& files) {
  auto fonts = std::make_shared<GraphicsFonts>();
  fonts->bitmap = LoadOrDie<BitmapFont>(files.bitmap, "console-setup-linux", LoadPsfFont);
  fonts->triplex = LoadOrDie<StrokeFont>(files.triplex, "hershey-fonts-data", LoadHersheyFont);
  fonts->sans = LoadOrDie<StrokeFont>(files.sans, "hershey-fonts-data", LoadHersheyFont);
  return fonts;
}

// Any font other than triplex or sans becomes the bitmap font, any direction other than vertical
// becomes horizontal, and a size of 0 or below becomes 1.
TextStyle NormalStyle(const TextStyle& style) {
  TextStyle s = style;
  if (s.font != kTriplexFont && s.font != kSansSerifFont) s.font = kBitmapFont;
  if (s.direction != kVertical) s.direction = kHorizontal;
  s.size = std::clamp(s.size, 1, 10);
  return s;
}

int CharAdvance(const TextStyle& style) {
  const TextStyle s = NormalStyle(style);
  // Examples: sans at size 2 gives 12; an unknown font 9 at size 1 is treated as the bitmap font
  // and gives 8.
  return (s.font == kSansSerifFont ? 6 : 8) * s.size;
}

int TextLength(const TextStyle& style, std::size_t chars) {
  // The count is capped at 2^20 before the int conversion. The largest advance, 80, times that cap
  // is still within int range.
  return CharAdvance(style) * static_cast<int>(std::min<std::size_t>(chars, 1 << 20));
}

int TextThickness(const TextStyle& style) {
  const TextStyle s = NormalStyle(style);
  if (s.font == kBitmapFont) return 8 * s.size;
  // The rows from the cell's top to its bottom, both drawn on.
  return static_cast<int>(Pixel(double{kStrokeBottomUnits - kStrokeTopUnits} * CharAdvance(s) /
                                kStrokeCellUnits)) +
         1;
}

void DrawText(Canvas& canvas, const GraphicsFonts& fonts, const TextStyle& style, std::int64_t x,
              std::int64_t y, std::string_view text, std::uint8_t colour, const ClipRect& clip) {
  // Nothing can land inside an empty clip, so the glyph loops are skipped.
  if (clip.Empty()) return;
  const TextStyle s = NormalStyle(style);
  switch (s.font) {
    case kTriplexFont:
      DrawStrokeText(canvas, fonts.triplex, s, x, y, text, colour, clip);
      break;
    case kSansSerifFont:
      DrawStrokeText(canvas, fonts.sans, s, x, y, text, colour, clip);
      break;
    // NormalStyle leaves only three font values, so default here is the bitmap font, including any
    // unknown font number passed in.
    default:
      DrawBitmapText(canvas, fonts.bitmap, s, x, y, text, colour, clip);
  }
}

}  // namespace tivro
