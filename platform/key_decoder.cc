#include "platform/key_decoder.h"

#include <string>

#include "platform/console.h"

namespace tivro {
namespace {

constexpr char kEsc = '\x1b';

// The key of an escape sequence's final byte and parameter text, or -1.
int CsiKey(char final_byte, std::string_view params) {
  const bool ctrl = params == "1;5" || params == "5";
  switch (final_byte) {
    case 'A': return kKeyUp;
    case 'B': return kKeyDown;
    case 'C': return ctrl ? kKeyCtrlRight : kKeyRight;
    case 'D': return ctrl ? kKeyCtrlLeft : kKeyLeft;
    case 'H': return kKeyHome;
    case 'F': return kKeyEnd;
    case 'c': return kKeyCtrlRight;  // rxvt's Ctrl+Right (ESC O c)
    case 'd': return kKeyCtrlLeft;
    case '~':
      if (params == "1" || params == "7") return kKeyHome;
      if (params == "4" || params == "8") return kKeyEnd;
      if (params == "2") return kKeyInsert;
      if (params == "3") return kKeyDelete;
      if (params == "5") return kKeyPageUp;
      if (params == "6") return kKeyPageDown;
      return -1;
    default:
      return -1;
  }
}

}  // namespace

std::size_t KeyDecoder::Decode(std::string_view bytes, bool more_may_follow, std::vector<int>& keys) {
  if (bytes.empty()) return 0;
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  const bool after_return = after_return_;
  after_return_ = false;
  if (first == '\n') {
    if (!after_return) keys.push_back(kKeyEnter);
    return 1;
  }
  if (first == '\r') {
    after_return_ = true;
    keys.push_back(kKeyEnter);
    return 1;
  }
  if (first == 127) {
    keys.push_back(kKeyBackspace);
    return 1;
  }
  if (first != kEsc) {
    keys.push_back(first);
    return 1;
  }
  // An escape: a sequence "ESC [ params final" or "ESC O final", or Esc alone.
  if (bytes.size() == 1 || (bytes[1] != '[' && bytes[1] != 'O')) {
    if (bytes.size() == 1 && more_may_follow) {
      after_return_ = after_return;
      return 0;
    }
    keys.push_back(kKeyEsc);
    return 1;
  }
  std::size_t i = 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= bytes.size()) {
    if (more_may_follow) {
      after_return_ = after_return;
      return 0;
    }
    keys.push_back(kKeyEsc);  // an incomplete sequence: the Esc key itself
    return 1;
  }
  const int key = CsiKey(bytes[i], bytes.substr(2, i - 2));
  if (key >= 0) {
    keys.push_back(0);
    keys.push_back(key);
  }
  return i + 1;
}

bool KeyDecoder::TakeLineFeedAfterReturn(std::string_view bytes) {
  // Until the next byte arrives, a "\n" may still follow the "\r".
  if (bytes.empty()) return false;
  const bool take = after_return_ && bytes[0] == '\n';
  after_return_ = false;
  return take;
}

}  // namespace tivro
