/*
 * Checks KeyDecoder on the bytes terminals send, both complete and arriving in pieces. DecodeAll
 * passes more_may_follow as false, so an unfinished escape resolves to Esc at once, and it checks
 * that every call consumes at least one byte.
 */
#include "platform/key_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console.h"

namespace tivro {
namespace {

std::vector<int> DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<int> keys;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t used = decoder.Decode(std::string_view(bytes).substr(pos), false, keys);
    // With more_may_follow false a zero return would loop forever, so it fails the test and stops.
    EXPECT_GT(used, 0u);
    if (used == 0) break;
    pos += used;
  }
  return keys;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;
};

TEST(KeyDecoder, TranslatesTerminalSequences) {
  const KeyCase cases[] = {
      {"plain letters", "yN", {'y', 'N'}},
      {"up", "\x1b[A", {0, kKeyUp}},
      {"down", "\x1b[B", {0, kKeyDown}},
      {"right", "\x1b[C", {0, kKeyRight}},
      {"left", "\x1b[D", {0, kKeyLeft}},
      {"application-mode up", "\x1bOA", {0, kKeyUp}},
      {"home xterm", "\x1b[H", {0, kKeyHome}},
      {"end xterm", "\x1b[F", {0, kKeyEnd}},
      {"home vt", "\x1b[1~", {0, kKeyHome}},
      {"end vt", "\x1b[4~", {0, kKeyEnd}},
      {"home rxvt", "\x1b[7~", {0, kKeyHome}},
      {"end rxvt", "\x1b[8~", {0, kKeyEnd}},
      {"page up", "\x1b[5~", {0, kKeyPageUp}},
      {"page down", "\x1b[6~", {0, kKeyPageDown}},
      {"ctrl+left", "\x1b[1;5D", {0, kKeyCtrlLeft}},
      {"ctrl+right", "\x1b[1;5C", {0, kKeyCtrlRight}},
      {"ctrl+right rxvt", "\x1bOc", {0, kKeyCtrlRight}},
      {"delete", "\x1b[3~", {0, kKeyDelete}},
      {"unknown sequence swallowed", "\x1b[15~x", {'x'}},
      {"lone esc at the end", "\x1b", {kKeyEsc}},
      {"esc then a letter", "\x1bq", {kKeyEsc, 'q'}},
      {"enter as LF", "\n", {kKeyEnter}},
      {"enter as CR LF once", "\r\n", {kKeyEnter}},
      {"two enters", "\n\n", {kKeyEnter, kKeyEnter}},
      {"backspace DEL", "\x7f", {kKeyBackspace}},
      {"sequence then key", "\x1b[6~\x1b[H\r", {0, kKeyPageDown, 0, kKeyHome, kKeyEnter}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(DecodeAll(c.bytes), c.keys) << c.name;
  }
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  std::vector<int> keys;
  // Each prefix returns 0 and appends nothing; the finished sequence then consumes all six bytes
  // at once.
  EXPECT_EQ(decoder.Decode("\x1b", true, keys), 0u);
  EXPECT_EQ(decoder.Decode("\x1b[", true, keys), 0u);
  EXPECT_EQ(decoder.Decode("\x1b[1;", true, keys), 0u);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(decoder.Decode("\x1b[1;5C", true, keys), 6u);
  EXPECT_EQ(keys, (std::vector<int>{0, kKeyCtrlRight}));
}

}  // namespace
}  // namespace tivro
