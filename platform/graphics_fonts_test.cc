/*
 * Tests the PSF1, PSF2 and Hershey parsers on byte strings built in the test, then the installed
 * Debian faces and text layout drawn through CanvasGraphics. The drawing tests share one loaded
 * font set from Fonts(). Drawn and GlyphPixels read the picture back, so placement, extent and
 * glyph shape are checked on real pixels rather than through the layout functions alone.
 */
#include "platform/graphics_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

std::shared_ptr<const GraphicsFonts> Fonts() {
  // A function-local static, so the files are loaded once, on first use, and shared by all the
  // tests.
  static const auto fonts = LoadGraphicsFonts();
  return fonts;
}

// A PSF1 font whose glyph g has every row equal to g, with a Unicode table
// built by `entry(g)` (the bytes before the glyph's 0xFFFF end mark).
template <typename Entry>
std::string Psf1(unsigned char mode, unsigned char height, Entry entry) {
  // The PSF1 header is the two magic bytes, the mode and the glyph height. Every row of glyph g is
  // the byte g, so any row of a chosen glyph shows which source glyph the parser picked.
  std::string b = {'\x36', '\x04', static_cast<char>(mode), static_cast<char>(height)};
  for (int g = 0; g < 256; ++g) b.append(height, static_cast<char>(g));
  // Each glyph's Unicode entry ends with the 0xFFFF terminator.
  for (int g = 0; g < 256; ++g) b += entry(g) + std::string("\xFF\xFF", 2);
  return b;
}

// One UTF-16 unit, low byte first, as PSF1 tables store it.
std::string U16(char16_t c) { return {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)}; }

TEST(BitmapFont, Psf1UnicodeTableMapsCodePageBytes) {
  // Mode 0x06 sets the Unicode-table and sequence flags, with 256 glyphs.
  const std::string bytes = Psf1(0x06, 8, [](int g) {
    if (g == 5) return U16(u'\u00C5');
    if (g == 63) return U16(u'?');
    // A + combining ring is a sequence: it must not claim U+030A.
    if (g == 65) return U16(u'A') + U16(0xFFFE) + U16(u'A') + U16(u'\u030A');
    if (g == 7) return U16(u'\u2191');
    return std::string();
  });
  std::string error;
  const BitmapFont font = ParsePsfFont(bytes, &error);
  ASSERT_EQ(error, "");
  // Code page 437 places Å at byte 143 and the up arrow at byte 24. 'B' has no table entry, so it
  // falls back to the glyph whose entry is '?'.
  EXPECT_EQ(font.glyphs[143][0], 5);  // Å
  EXPECT_EQ(font.glyphs['A'][7], 65);
  EXPECT_EQ(font.glyphs[24][3], 7);    // the up arrow
  EXPECT_EQ(font.glyphs['B'][0], 63);  // missing: shown as '?'
}

TEST(BitmapFont, Psf2Utf8TableMapsCodePageBytes) {
  // The PSF2 magic is followed by seven little-endian 32-bit fields: version 0, header size 32,
  // flags 1 (a Unicode table), 256 glyphs, 8 bytes per glyph, height 8 and width 8.
  std::string b = "\x72\xb5\x4a\x86";
  for (std::uint32_t v : {0u, 32u, 1u, 256u, 8u, 8u, 8u}) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i) & 0xFF);
  }
  for (int g = 0; g < 256; ++g) b.append(8, static_cast<char>(g));
  for (int g = 0; g < 256; ++g) {
    // PSF2 tables are UTF-8, with each glyph's entries ended by 0xFF.
    if (g == 9) b += "\xC3\x85";      // Å
    if (g == 11) b += "\xE2\x86\x90";  // the left arrow
    if (g == 63) b += "?";
    b += '\xFF';
  }
  std::string error;
  const BitmapFont font = ParsePsfFont(b, &error);
  ASSERT_EQ(error, "");
  // Byte 27 is the left arrow in code page 437, and 'z' has no entry, so it falls back to '?'.
  EXPECT_EQ(font.glyphs[143][2], 9);
  EXPECT_EQ(font.glyphs[27][2], 11);
  EXPECT_EQ(font.glyphs['z'][2], 63);
}

TEST(BitmapFont, UnusableFilesAreRefusedWithTheReason) {
  // Each case breaks one requirement: the wrong magic, 16 rows, a mode without a table, and a cut
  // at 1000 bytes, short of the 4-byte header plus 2048 glyph bytes.
  const std::string good = Psf1(0x02, 8, [](int) { return std::string(); });
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"plain text, not a font", "not a PSF console font"},
      {Psf1(0x02, 16, [](int) { return std::string(); }), "not 8 x 8"},
      {Psf1(0x00, 8, [](int) { return std::string(); }), "no Unicode table"},
      {good.substr(0, 1000), "cut short"},
  };
  for (const auto& c : cases) {
    std::string error;
    ParsePsfFont(c.bytes, &error);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  // A load failure must name the path that failed.
  LoadPsfFont("/nonexistent/font.psf.gz", &error);
  EXPECT_NE(error.find("/nonexistent/font.psf.gz"), std::string::npos);
}

// 95 records from the blank to '~': each glyph one stroke, 'X' two, and
// the record of 'Y' broken over two lines as the old distributions do.
std::string HersheyText() {
  std::string text;
  for (int c = 32; c <= 126; ++c) {
    // Coordinates are letters with 'R' as zero. The first pair is the left and right bearing,
    // which varies with c % 5 so the glyphs differ in width; "QPST" is then the one stroke from
    // (-1,-2) to (1,2).
    const char lr[3] = {static_cast<char>('R' - 4 - c % 5), static_cast<char>('R' + 4 + c % 5), 0};
    std::string data = std::string(lr) + "QPST";
    // " R" lifts the pen, and RR then SS draws a second stroke from (0,0) to (1,1).
    if (c == 'X') data += " RRRSS";
    char head[32];
    // The header is the 5-digit record number 1000 + c and the 3-digit vertex count. The count
    // includes the bearing pair, which is why it is data.size() / 2.
    std::snprintf(head, sizeof head, "%5d%3d", 1000 + c, static_cast<int>(data.size() / 2));
    std::string record = head + data;
    // Offset 11 is 8 header bytes, 2 bearing bytes and the 'Q', so the break falls inside the
    // first point's pair.
    if (c == 'Y') record.insert(11, "\n");
    text += record + "\n";
  }
  return text;
}

TEST(StrokeFont, HersheyRecordsBecomeGlyphs) {
  std::string error;
  const StrokeFont font = ParseHersheyFont(HersheyText(), &error);
  ASSERT_EQ(error, "");
  const StrokeGlyph& x = font.glyphs['X'];
  // With 'R' as zero, the bearings decode to -4 - c % 5 and 4 + c % 5.
  EXPECT_EQ(x.left, -4 - 'X' % 5);
  EXPECT_EQ(x.right, 4 + 'X' % 5);
  ASSERT_EQ(x.strokes.size(), 2u);  // the pen is lifted once
  EXPECT_EQ(x.strokes[0][0].x, -1);
  EXPECT_EQ(x.strokes[0][0].y, -2);
  EXPECT_EQ(x.strokes[1][1].y, 1);
  EXPECT_EQ(font.glyphs['Y'].strokes.size(), 1u);  // joined over the break
  // In this face the Å glyph is the A's strokes plus exactly one stroke for the ring.
  EXPECT_EQ(font.glyphs[143].strokes.size(), font.glyphs['A'].strokes.size() + 1);  // the ring
  EXPECT_EQ(font.glyphs[200].left, font.glyphs['?'].left);  // not in the face
  // Byte 0 is drawn as the blank.
  EXPECT_TRUE(font.glyphs[0].strokes.size() == font.glyphs[' '].strokes.size());
}

TEST(StrokeFont, MalformedFilesAreRefused) {
  std::string error;
  ParseHersheyFont("12345 35JZJFJ[K[KF\n", &error);
  EXPECT_NE(error.find("not a Hershey font"), std::string::npos);
  std::string text = HersheyText();
  // " 1065" heads the record of 'A' (1000 + 65), and " x9" replaces its count with a non-number.
  // 'A' is record 34 counting from the blank as 1, which the error must name.
  text.replace(text.find(" 1065") + 5, 3, " x9");  // the vertex count of 'A'
  ParseHersheyFont(text, &error);
  EXPECT_NE(error.find("malformed glyph 34"), std::string::npos) << error;
}

TEST(StrokeFont, DebianFacesFitTheTwentyUnitCell) {
  // The fixed advance of the layouts rests on the digits being 20 units
  // wide with their spacing in both faces.
  for (const StrokeFont* face : {&Fonts()->triplex, &Fonts()->sans}) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      const StrokeGlyph& g = face->glyphs[static_cast<unsigned char>(digit)];
      EXPECT_EQ(g.right - g.left, kStrokeCellUnits) << digit;
    }
  }
}

TEST(GraphicsFonts, MissingFileNamesItsPackage) {
  const struct {
    FontFiles files;
    const char* package;
  } cases[] = {
      {{"/nonexistent/Lat15-VGA8.psf.gz"}, "console-setup-linux"},
      {{.triplex = "/nonexistent/rowmant.jhf"}, "hershey-fonts-data"},
      {{.sans = "/nonexistent/futural.jhf"}, "hershey-fonts-data"},
  };
  for (const auto& c : cases) {
    // CatchExit turns the program-ending Terminate into a value, so the exit code and the message
    // can be checked.
    const auto exit = testing::CatchExit([&] { LoadGraphicsFonts(c.files); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitFileNotFound);
    EXPECT_NE(exit->message.find("/nonexistent/"), std::string::npos) << exit->message;
    EXPECT_NE(exit->message.find(c.package), std::string::npos) << exit->message;
  }
}

struct Box {
  // The box starts inverted, so the first drawn pixel sets it; if nothing was drawn, x2 and y2
  // stay -1.
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};

Box Drawn(const Canvas& c) {
  Box b;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      // Colour 0 is the empty background.
      if (c.At(x, y) == 0) continue;
      b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
    }
  }
  return b;
}

TEST(TextDrawing, WidthsAndHeightsFollowTheLayoutAdvances) {
  const struct {
    TextStyle style;
    const char* text;
    int width, height;
  } cases[] = {
      {{kBitmapFont, kHorizontal, 1}, "abc", 24, 8},
      {{kBitmapFont, kVertical, 2}, "ab", 32, 16},
      {{kTriplexFont, kHorizontal, 1}, "1.500", 40, 16},  // tick labels
      {{kSansSerifFont, kHorizontal, 2}, "EXAFS", 60, 23},  // axis titles
      {{kSansSerifFont, kVertical, 1}, "ab", 12, 12},
      {{9, kHorizontal, 1}, "ab", 16, 8},  // unknown font: the bitmap one
  };
  CanvasGraphics g(Fonts());
  for (const auto& c : cases) {
    g.SetTextStyle(c.style);
    EXPECT_EQ(g.TextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(g.TextHeight(c.text), c.height) << c.text;
  }
}

TEST(TextDrawing, TextStaysInsideItsBoxAndVerticalReadsUpwards) {
  CanvasGraphics g(Fonts());
  // The test string holds descenders, a capital, Å (0x8F) and a full-height bar, so it reaches
  // each edge of the box.
  const std::string text = "gW\x8F|y";
  for (int font : {kBitmapFont, kTriplexFont, kSansSerifFont}) {
    for (int direction : {kHorizontal, kVertical}) {
      g.Open();
      g.SetTextStyle({font, direction, 2});
      g.OutTextXY(300, 200, text);
      const int w = g.TextWidth(text), h = g.TextHeight(text);
      const Box b = Drawn(g.Picture());
      const int along = direction == kHorizontal ? b.x2 - 300 : b.y2 - 200;
      const int across = direction == kHorizontal ? b.y2 - 200 : b.x2 - 300;
      // A loose check that no pixel lies above row 200 or left of column 200.
      EXPECT_GE(std::min(b.x1, b.y1) - 200, 0) << font << direction;
      EXPECT_LT(along, w) << font << direction;
      EXPECT_LT(across, h) << font << direction;
      // Requiring more than half the length rules out a nearly empty drawing passing the bounds
      // checks.
      EXPECT_GT(along, w / 2) << font << direction;  // the text did draw
    }
    // "I" then a blank, vertical: the I is the lower of the two cells.
    g.Open();
    g.SetTextStyle({font, kVertical, 2});
    g.OutTextXY(300, 200, "I ");
    // The first character goes in the lower cell, so the I's pixels begin at least one advance
    // below the start.
    EXPECT_GE(Drawn(g.Picture()).y1, 200 + g.TextWidth("I")) << font;
  }
}

using Glyph = std::set<std::pair<int, int>>;

// A 30 x 60 window at the origin holds one size-2 glyph of any of the three fonts.
Glyph GlyphPixels(CanvasGraphics& g, int font, char ch) {
  g.Open();
  g.SetTextStyle({font, kHorizontal, 2});
  g.OutTextXY(0, 0, std::string(1, ch));
  Glyph s;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 30; ++x) {
      if (g.Picture().At(x, y) != 0) s.insert({x, y});
    }
  }
  return s;
}

TEST(TextDrawing, AngstromAndArrowsShowInEveryFont) {
  CanvasGraphics g(Fonts());
  for (int font : {kBitmapFont, kTriplexFont, kSansSerifFont}) {
    const Glyph a = GlyphPixels(g, font, 'A'), question = GlyphPixels(g, font, '?');
    const Glyph ring_a = GlyphPixels(g, font, '\x8F');
    EXPECT_NE(ring_a, a) << font;
    EXPECT_NE(ring_a, question) << font;
    // The composed ring sits above the A (the console font draws its own
    // Å, whose A is squashed under the ring rather than lower).
    auto top = [](const Glyph& s) {
      return std::min_element(s.begin(), s.end(), [](auto& p, auto& q) { return p.second < q.second; })
          ->second;
    };
    // The bitmap font's Å is its own glyph and not a ring placed over its A, so only the stroke
    // faces are checked here.
    if (font != kBitmapFont) {
      EXPECT_LT(top(ring_a), top(a)) << font;
    }
    std::set<Glyph> arrows;
    // Bytes 0x18 to 0x1B are code page 437's up, down, right and left arrows; the set must end up
    // holding four distinct shapes.
    for (char arrow : {'\x18', '\x19', '\x1a', '\x1b'}) {
      const Glyph shape = GlyphPixels(g, font, arrow);
      EXPECT_FALSE(shape.empty()) << font;
      EXPECT_NE(shape, question) << font;
      arrows.insert(shape);
    }
    EXPECT_EQ(arrows.size(), 4u) << font;
  }
}

}  // namespace
}  // namespace tivro
