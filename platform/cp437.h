// Code page 437, the suite's character set, and its Unicode equivalents.
#ifndef TIVRO_PLATFORM_CP437_H_
#define TIVRO_PLATFORM_CP437_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tivro {

// Named bytes of the character set the suite's texts use.
constexpr char kAngstrom = '\x8F';    // 143
constexpr char kPlusMinus = '\xF1';   // 241
constexpr char kArrowUp = '\x18';     // 24
constexpr char kArrowDown = '\x19';   // 25
constexpr char kArrowRight = '\x1A';  // 26
constexpr char kArrowLeft = '\x1B';   // 27

// The Unicode code point of a code page 437 byte.  Bytes 1..31 are the
// glyphs (smileys, arrows, ...), except line feed, carriage return, tab,
// backspace and bell, which are the control characters.
char32_t Cp437ToUnicode(unsigned char byte);

// The byte of a code point, or '?' for one code page 437 does not have.
unsigned char UnicodeToCp437(char32_t code);

// Converts code page 437 text to UTF-8 for a terminal.  A text that is
// already UTF-8 with characters beyond ASCII (a file name, a typed answer,
// written on its own) is passed through as it is.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_CP437_H_
