// The 8 x 8 bitmap font of the graphics window, read at run time from a
// Linux console font (PSF version 1 or 2, gzip-compressed or plain) that
// carries a Unicode table, so that each code page 437 byte finds its glyph
// through its Unicode character.
#ifndef TIVRO_PLATFORM_BITMAP_FONT_H_
#define TIVRO_PLATFORM_BITMAP_FONT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tivro {

// One glyph: 8 rows from the top, bit 7 the leftmost pixel.
using BitmapGlyph = std::array<std::uint8_t, 8>;

struct BitmapFont {
  // The glyph of every code page 437 byte; a byte whose character the
  // font lacks shows the font's '?'.
  std::array<BitmapGlyph, 256> glyphs{};
};

// Parses the bytes of a PSF font.  The font must be 8 pixels wide and 8
// high with a Unicode table; otherwise `error` says what is wrong and the
// result is empty.
BitmapFont ParsePsfFont(std::string_view bytes, std::string* error);

// Reads and parses a PSF file (gzip-compressed or not).  On failure
// `error` names the file and the cause.
BitmapFont LoadPsfFont(const std::string& path, std::string* error);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_BITMAP_FONT_H_
