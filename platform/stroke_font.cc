/*
 * Turns the text of a Hershey font file into a table of 256 glyphs. Records splits the text into
 * glyph records, joining continuation lines until a record is as long as its count field asks for.
 * ParseGlyph decodes each record into an extent and pen-down polylines. ParseHersheyFont maps the
 * first 95 records onto blank through '~', copies '?' into every other byte, then adds the
 * composed glyphs. A non-empty `error` marks failure, and LoadHersheyFont puts the path in front
 * of it.
 */
#include "platform/stroke_font.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tivro {
namespace {

constexpr int kFirstChar = 32;   // the files start at the blank
constexpr int kLastChar = 126;   // and hold at least up to '~'

using Polyline = std::vector<StrokePoint>;

// One glyph record: "NNNNNCCC" then CCC coordinate pairs, the first the
// left and right extent, " R" lifting the pen; coordinates are letters
// counted from 'R'.
bool ParseGlyph(std::string_view record, StrokeGlyph& glyph) {
  // A record needs at least the five-column number, the three-column count and the extent pair.
  if (record.size() < 10) return false;
  int count = 0;
  // The count is in columns 5 to 7, with blanks skipped, so "  9" reads as 9.
  for (char c : record.substr(5, 3)) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return false;
    count = count * 10 + (c - '0');
  }
  // The count includes the extent pair, so a count of 9 needs 8 + 2 * 9 = 26 characters.
  if (count < 1 || record.size() < 8 + 2 * static_cast<std::size_t>(count)) return false;
  glyph.left = record[8] - 'R';
  glyph.right = record[9] - 'R';
  glyph.strokes.clear();
  Polyline line;
  // Starts at pair 1 because pair 0 is the extent.
  for (int i = 1; i < count; ++i) {
    const char a = record[8 + 2 * i], b = record[9 + 2 * i];
    // A single-point polyline is dropped when the pen lifts, since it draws nothing.
    if (a == ' ' && b == 'R') {
      if (line.size() > 1) glyph.strokes.push_back(line);
      line.clear();
    } else {
      // For example, "MR" gives the point (-5, 0).
      line.push_back({a - 'R', b - 'R'});
    }
  }
  if (line.size() > 1) glyph.strokes.push_back(line);
  return true;
}

// The records of a file; a record longer than a line continues on the next.
std::vector<std::string> Records(std::string_view text) {
  std::vector<std::string> records;
  std::istringstream in{std::string(text)};
  std::string line, record;
  std::size_t need = 0;
  while (std::getline(in, line)) {
    // Drops the carriage return of CRLF line ends so it cannot count as a coordinate character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (record.empty()) {
      if (line.empty()) continue;
      record = line;
      need = 8;
      // The need is 8 + 2 * count. A line shorter than 8 characters, or a count that does not
      // parse, keeps it at 8.
      if (line.size() >= 8) need += 2 * std::strtoul(line.substr(5, 3).c_str(), nullptr, 10);
    } else {
      record += line;
    }
    // A line is appended whole, so a record may end up longer than its need.
    if (record.size() >= need) {
      records.push_back(record);
      record.clear();
    }
  }
  return records;
}

StrokeGlyph Glyph(std::vector<Polyline> strokes) {
  StrokeGlyph g;
  g.strokes = std::move(strokes);
  return g;
}

// Characters the ASCII faces lack, made of lines in the same units.
void AddComposedGlyphs(StrokeFont& font) {
  // A copy of 'A' gets a ring at y -19..-13, above the capitals and inside kStrokeTopUnits.
  StrokeGlyph ring_a = font.glyphs['A'];
  ring_a.strokes.push_back(
      {{0, -19}, {2, -18}, {3, -16}, {2, -14}, {0, -13}, {-2, -14}, {-3, -16}, {-2, -18}, {0, -19}});
  font.glyphs[0x8F] = ring_a;  // Å
  font.glyphs[24] = Glyph({{{0, 9}, {0, -12}}, {{-5, -7}, {0, -12}, {5, -7}}});
  font.glyphs[25] = Glyph({{{0, -12}, {0, 9}}, {{-5, 4}, {0, 9}, {5, 4}}});
  font.glyphs[26] = Glyph({{{-9, -2}, {9, -2}}, {{4, -7}, {9, -2}, {4, 3}}});
  font.glyphs[27] = Glyph({{{9, -2}, {-9, -2}}, {{-4, -7}, {-9, -2}, {-4, 3}}});
  font.glyphs[0xF1] = Glyph({{{0, -11}, {0, 1}}, {{-7, -5}, {7, -5}}, {{-7, 7}, {7, 7}}});  // ±
}

}  // namespace

StrokeFont ParseHersheyFont(std::string_view text, std::string* error) {
  error->clear();
  StrokeFont font;
  const std::vector<std::string> records = Records(text);
  // Fewer than 95 records cannot cover blank through '~'.
  if (records.size() < kLastChar - kFirstChar + 1) {
    *error = "not a Hershey font of the ASCII characters";
    return font;
  }
  for (int c = kFirstChar; c <= kLastChar; ++c) {
    // The glyph number in the message counts from 1 in file order.
    if (!ParseGlyph(records[c - kFirstChar], font.glyphs[c])) {
      *error = "malformed glyph " + std::to_string(c - kFirstChar + 1);
      return font;
    }
  }
  for (int c = 1; c < 256; ++c) {
    if (c < kFirstChar || c > kLastChar) font.glyphs[c] = font.glyphs['?'];
  }
  font.glyphs[0] = font.glyphs[' '];
  // This runs after the '?' fill, so the composed glyphs replace those copies.
  AddComposedGlyphs(font);
  return font;
}

StrokeFont LoadHersheyFont(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be opened";
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  StrokeFont font = ParseHersheyFont(text.str(), error);
  // On failure the partly filled font is still returned.
  if (!error->empty()) *error = path + ": " + *error;
  return font;
}

}  // namespace tivro
