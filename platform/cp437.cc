#include "platform/cp437.h"

namespace tivro {
namespace {

// Glyphs of bytes 0..31 in the IBM PC character set.
constexpr char16_t kLow[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Bytes 128..255.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

bool IsControl(unsigned char byte) {
  return byte == '\n' || byte == '\r' || byte == '\t' || byte == '\b' || byte == '\a' || byte == 0;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of a well-formed UTF-8 sequence of two to four bytes at the front
// of `text` whose character is printable (U+00A0 and above), or 0.
std::size_t Utf8Sequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms and surrogates are not UTF-8; C1 controls not text.
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;
  if (lead == 0xED && byte(1) > 0x9F) return 0;
  if (lead == 0xF0 && byte(1) < 0x90) return 0;
  if (lead == 0xF4 && byte(1) > 0x8F) return 0;
  // U+0370..U+037F is what the box pieces "═╗", "═╣", "═╝" (CD BB, CD B9,
  // CD BC) would spell: take those bytes as the box.
  if (lead == 0xCD && byte(1) >= 0xB0) return 0;
  return length;
}

// Whether `text` is UTF-8 with at least one character beyond ASCII, and
// nothing else above 127.  File names and typed answers arrive in UTF-8;
// a text of the suite's own (frames, arrows, the Angstrom sign) always has
// a byte above 127 outside such a sequence, and is code page 437.
bool IsUtf8Text(std::string_view text) {
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = Utf8Sequence(text.substr(i));
    if (n == 0) return false;
    beyond_ascii = true;
    i += n;
  }
  return beyond_ascii;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) {
  if (byte >= 128) return kHigh[byte - 128];
  if (byte < 32 && !IsControl(byte)) return kLow[byte];
  if (byte == 127) return 0x2302;  // house
  return byte;
}

unsigned char UnicodeToCp437(char32_t code) {
  if (code < 128 && (code >= 32 || IsControl(static_cast<unsigned char>(code)))) {
    return static_cast<unsigned char>(code);
  }
  for (int b = 1; b < 256; ++b) {
    if (Cp437ToUnicode(static_cast<unsigned char>(b)) == code) return static_cast<unsigned char>(b);
  }
  return '?';
}

std::string Cp437ToUtf8(std::string_view text) {
  if (IsUtf8Text(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char ch : text) AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace tivro
