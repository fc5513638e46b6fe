// The stroked fonts of the graphics window, read at run time from the
// Hershey font files of Debian's hershey-fonts-data (*.jhf).
//
// Glyph coordinates are Hershey units: x from the glyph's centre line, y
// downwards with the capitals between -12 and the base line at 9 and
// descenders down to 16.  Every glyph is drawn in a cell of fixed width
// (kStrokeCellUnits), so that text lines up in the columns the plot layouts
// count with.
#ifndef TIVRO_PLATFORM_STROKE_FONT_H_
#define TIVRO_PLATFORM_STROKE_FONT_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tivro {

// Width of a character cell: the digits of the Roman and Futura faces are
// 20 units wide with their spacing.
constexpr int kStrokeCellUnits = 20;
// The cell's top and bottom: room above the capitals for the ring of Å,
// below the base line for descenders.
constexpr int kStrokeTopUnits = -21;
constexpr int kStrokeBottomUnits = 16;

struct StrokePoint {
  int x = 0, y = 0;
};

struct StrokeGlyph {
  int left = -10, right = 10;  // the glyph's extent with its spacing
  std::vector<std::vector<StrokePoint>> strokes;  // polylines, pen down
};

struct StrokeFont {
  // The glyph of every code page 437 byte: ASCII from the file, Å as A
  // with a ring, the four arrows and ± made of lines; any other byte shows
  // the face's '?' (byte 0 is a blank).
  std::array<StrokeGlyph, 256> glyphs{};
};

// Parses a Hershey file holding the printable ASCII characters from blank
// on, one glyph each (a glyph may run over several lines).  On failure
// `error` says what is wrong.
StrokeFont ParseHersheyFont(std::string_view text, std::string* error);

// Reads and parses a Hershey file; on failure `error` names the file.
StrokeFont LoadHersheyFont(const std::string& path, std::string* error);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_STROKE_FONT_H_
