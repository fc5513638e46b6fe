// Turns the bytes a terminal or a keystroke script sends into the suite's
// key codes: plain keys as their byte, Enter as 13 (for "\r", "\n" or
// "\r\n"), Backspace as 8, and the escape sequences of the cursor and
// paging keys as a 0 followed by the key's code (see console.h).
#ifndef TIVRO_PLATFORM_KEY_DECODER_H_
#define TIVRO_PLATFORM_KEY_DECODER_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace tivro {

class KeyDecoder {
 public:
  // Decodes the key at the front of `bytes`, appending its codes (one, or
  // two for an extended key, or none for an unknown escape sequence) to
  // `keys`.  Returns how many bytes it consumed.  Returns 0 only when the
  // bytes begin an escape sequence that is not complete and
  // `more_may_follow` is true: the caller should wait a little for the rest.
  std::size_t Decode(std::string_view bytes, bool more_may_follow, std::vector<int>& keys);

  // A line was read directly: a "\n" right after a "\r" key is not a key.
  bool TakeLineFeedAfterReturn(std::string_view bytes);
  void NoteLineRead() { after_return_ = false; }

 private:
  bool after_return_ = false;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_KEY_DECODER_H_
