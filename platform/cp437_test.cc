/*
 * Checks the code page 437 conversions in both directions on the suite's named bytes and frame
 * pieces, and checks that Cp437ToUtf8 passes genuine UTF-8 through unchanged while converting
 * suite text byte by byte.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace tivro {
namespace {

TEST(Cp437, SuiteCharactersBecomeUnicode) {
  const struct {
    unsigned char byte;
    char32_t code;
  } cases[] = {
      {143, U'\u00C5'}, {241, U'\u00B1'}, {24, U'\u2191'}, {25, U'\u2193'}, {26, U'\u2192'},
      {27, U'\u2190'},  {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xBB, U'\u2557'}, {0xBA, U'\u2551'},
      {0xCC, U'\u2560'}, {0xB9, U'\u2563'}, {0xC8, U'\u255A'}, {0xBC, U'\u255D'}, {'A', U'A'},
      {'\n', U'\n'},
  };
  for (const auto& c : cases) {
    // UnicodeToCp437 scans the bytes upward from 1 and returns the first whose glyph matches, so
    // each case passes back only if no lower byte shares its code point.
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.code) << int(c.byte);
    EXPECT_EQ(UnicodeToCp437(c.code), c.byte) << int(c.byte);
  }
}

TEST(Cp437, Utf8OfAngstromTitle) {
  EXPECT_EQ(Cp437ToUtf8("R (\x8F)"), "R (\xC3\x85)");
  // Byte 27 is not among IsControl's bytes, so it becomes the left-arrow glyph rather than an
  // escape character.
  EXPECT_EQ(Cp437ToUtf8("\x1b\x18"), "\xE2\x86\x90\xE2\x86\x91");
}

TEST(Cp437, Utf8TextPassesThroughAndSuiteTextIsConverted) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"File: Cu_Gr\xC3\xB6\xC3\x9F" "e.chi", "File: Cu_Gr\xC3\xB6\xC3\x9F" "e.chi"},
      {"\xC9\xCD\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97"},
      {"\xCD\xBB", "\xE2\x95\x90\xE2\x95\x97"},  // "═╗" alone is the box
      {"\xC3", "\xE2\x94\x9C"},                     // a lead byte alone
      {"Gr\xC3\xB6\xC3\x9F" "e \xBA", "Gr\xE2\x94\x9C\xE2\x95\xA2\xE2\x94\x9C\xC6\x92" "e \xE2\x95\x91"},
      {"R (\x8F)", "R (\xC3\x85)"},
  };
  // One byte above 127 outside a valid sequence makes the whole text code page 437. "\xC3" alone
  // is too short, CD followed by B0 or more is refused as a frame piece, and the lone BA in the
  // fifth case converts even the valid sequences before it.
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace tivro
