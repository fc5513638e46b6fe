// The three fonts of the graphics window, loaded together from the files
// Debian installs, and the drawing of text in them.
#ifndef TIVRO_PLATFORM_GRAPHICS_FONTS_H_
#define TIVRO_PLATFORM_GRAPHICS_FONTS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bitmap_font.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/stroke_font.h"

namespace tivro {

struct GraphicsFonts {
  BitmapFont bitmap;   // font 0
  StrokeFont triplex;  // font 1
  StrokeFont sans;     // font 3
};

// Where the fonts come from.  The bitmap font is the VGA console font of
// console-setup-linux; the stroked ones are the Roman triplex and the
// Futura light (a plain sans-serif) faces of hershey-fonts-data.
struct FontFiles {
  std::string bitmap = "/usr/share/consolefonts/Lat15-VGA8.psf.gz";
  std::string triplex = "/usr/share/hershey-fonts/rowmant.jhf";
  std::string sans = "/usr/share/hershey-fonts/futural.jhf";
};

// Loads the three fonts.  A file that is missing or unreadable ends the
// program (kExitFileNotFound) with a line naming the file and the Debian
// package that installs it.
std::shared_ptr<const GraphicsFonts> LoadGraphicsFonts(const FontFiles& files = {});

// The style as it is drawn: font 0, 1 or 3, direction 0 or 1, size 1..10.
TextStyle NormalStyle(const TextStyle& style);
// Pixels a character advances along the text: 8 x size for fonts 0 and 1,
// 6 x size for font 3.
int CharAdvance(const TextStyle& style);
// The length of `chars` characters, and the thickness of a line of text.
int TextLength(const TextStyle& style, std::size_t chars);
int TextThickness(const TextStyle& style);

// Draws `text` (code page 437) with its box's top-left corner at (x, y)
// in whole-picture pixels (see Graphics::OutTextXY for vertical text).
void DrawText(Canvas& canvas, const GraphicsFonts& fonts, const TextStyle& style, std::int64_t x,
              std::int64_t y, std::string_view text, std::uint8_t colour, const ClipRect& clip);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_GRAPHICS_FONTS_H_
