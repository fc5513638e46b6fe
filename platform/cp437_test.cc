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
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.code) << int(c.byte);
    EXPECT_EQ(UnicodeToCp437(c.code), c.byte) << int(c.byte);
  }
}

TEST(Cp437, Utf8OfAngstromTitle) {
  EXPECT_EQ(Cp437ToUtf8("R (\x8F)"), "R (\xC3\x85)");
  EXPECT_EQ(Cp437ToUtf8("\x1b\x18"), "\xE2\x86\x90\xE2\x86\x91");
}

}  // namespace
}  // namespace tivro
