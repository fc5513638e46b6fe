/*
 * Turns an 8 x 8 PSF console font, plain or gzip-compressed, into 256 glyphs indexed by CP437
 * byte. LoadPsfFont reads the whole file through zlib. ParsePsfFont checks the header with
 * ReadHeader and maps Unicode characters to glyph numbers with ReadTable. It then copies to each
 * byte the 8 rows of the glyph for its Unicode character, or of '?' when the font lacks it.
 * Failures come back as text in error, which stays empty on success.
 */
#include "platform/bitmap_font.h"

#include <zlib.h>

#include <map>
#include <vector>

#include "platform/cp437.h"

namespace tivro {
namespace {

// Little-endian: bytes 01 02 00 00 give 513; the caller keeps at + 3 inside b.
std::uint32_t Le32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Reads one UTF-8 character of a PSF2 table; false on a malformed one.
bool NextUtf8(std::string_view b, std::size_t& at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(b[at]);
  // The lead byte gives the count of continuation bytes; a lone continuation byte (0x80 to 0xBF)
  // gives -1 and is refused.
  int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + extra >= b.size()) return false;
  // The mask keeps the lead's payload bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
  code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) code = code << 6 | (static_cast<unsigned char>(b[at + i]) & 0x3F);
  at += extra + 1;
  return true;
}

struct Layout {
  std::size_t glyph_start = 0, glyph_count = 0, glyph_bytes = 0, table_start = 0;
  int width = 0, height = 0;
  bool psf2 = false, has_table = false;
};

bool ReadHeader(std::string_view b, Layout& l, std::string* error) {
  if (b.size() >= 4 && b[0] == '\x36' && b[1] == '\x04') {
    const auto mode = static_cast<unsigned char>(b[2]);
    // This branch gives psf2 false; bit 0 of the mode picks 512 glyphs, and byte 3 serves as both
    // bytes per glyph and height, since each 8-pixel row is one byte.
    l = {4, (mode & 1) ? 512u : 256u, static_cast<unsigned char>(b[3]), 0, 8,
         static_cast<unsigned char>(b[3]), false, (mode & 6) != 0};
  } else if (b.size() >= 32 && b.substr(0, 4) == "\x72\xb5\x4a\x86") {
    // In aggregate order, header word 28 goes into width and word 24 into height; word 8 is where
    // the glyphs start.
    l = {Le32(b, 8), Le32(b, 16), Le32(b, 20), 0, static_cast<int>(Le32(b, 28)),
         static_cast<int>(Le32(b, 24)), true, (Le32(b, 12) & 1) != 0};
  } else {
    *error = "not a PSF console font";
    return false;
  }
  l.table_start = l.glyph_start + l.glyph_count * l.glyph_bytes;
  // Only fonts with 8 rows of one byte pass, which the 8-byte stride in ParsePsfFont needs;
  // table_start within b keeps every glyph read there inside the bytes.
  if (l.width != 8 || l.height != 8 || l.glyph_bytes != 8) {
    *error = "the font is not 8 x 8 pixels";
  } else if (!l.has_table) {
    *error = "the font has no Unicode table";
  } else if (l.glyph_count > 4096 || l.table_start > b.size()) {
    *error = "the font file is cut short";
  }
  return error->empty();
}

// Unicode character -> glyph number, from the table after the glyphs.
// Sequences (combining forms) are skipped: single characters suffice.
std::map<char32_t, std::size_t> ReadTable(std::string_view b, const Layout& l) {
  std::map<char32_t, std::size_t> index;
  // A terminator moves to the next glyph, and a sequence marker starts codes that are skipped
  // until that terminator. emplace keeps the first glyph of a repeated character, and malformed or
  // cut data ends the table with what was read.
  std::size_t at = l.table_start, glyph = 0;
  bool in_sequence = false;
  while (glyph < l.glyph_count && at < b.size()) {
    char32_t code;
    if (l.psf2) {
      const auto byte = static_cast<unsigned char>(b[at]);
      if (byte == 0xFF || byte == 0xFE) {
        ++at;
        if (byte == 0xFF) ++glyph;
        in_sequence = byte == 0xFE;
        continue;
      }
      if (!NextUtf8(b, at, code)) break;
    } else {
      if (at + 1 >= b.size()) break;
      code = static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
      at += 2;
      if (code == 0xFFFF || code == 0xFFFE) {
        if (code == 0xFFFF) ++glyph;
        in_sequence = code == 0xFFFE;
        continue;
      }
    }
    if (!in_sequence) index.emplace(code, glyph);
  }
  return index;
}

}  // namespace

BitmapFont ParsePsfFont(std::string_view bytes, std::string* error) {
  error->clear();
  BitmapFont font;
  Layout l;
  if (!ReadHeader(bytes, l, error)) return font;
  const auto index = ReadTable(bytes, l);
  const auto question = index.find(U'?');
  for (int byte = 0; byte < 256; ++byte) {
    auto it = index.find(Cp437ToUnicode(static_cast<unsigned char>(byte)));
    if (it == index.end()) it = question;
    if (it == index.end()) continue;
    for (int row = 0; row < 8; ++row) {
      font.glyphs[byte][row] = static_cast<std::uint8_t>(bytes[l.glyph_start + it->second * 8 + row]);
    }
  }
  return font;
}

BitmapFont LoadPsfFont(const std::string& path, std::string* error) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = path + ": cannot be opened";
    return {};
  }
  std::string bytes;
  std::vector<char> chunk(1 << 16);
  int got;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  gzclose(file);
  if (got < 0) {
    *error = path + ": cannot be read (damaged compression)";
    return {};
  }
  BitmapFont font = ParsePsfFont(bytes, error);
  if (!error->empty()) *error = path + ": " + *error;
  return font;
}

}  // namespace tivro
