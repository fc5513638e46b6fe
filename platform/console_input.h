// The input side of a console: lines and keys from a byte source (a
// terminal, a pipe carrying a keystroke script, or a test's string).
#ifndef TIVRO_PLATFORM_CONSOLE_INPUT_H_
#define TIVRO_PLATFORM_CONSOLE_INPUT_H_

#include <deque>
#include <functional>
#include <string>

#include "platform/key_decoder.h"

namespace tivro {

class ConsoleInput {
 public:
  // Appends what is available to `buffer`, waiting at most `timeout_ms`
  // (forever when negative).  Returns the number of bytes appended, 0 on a
  // timeout, -1 at the end of input.
  using Source = std::function<int(std::string& buffer, int timeout_ms)>;

  explicit ConsoleInput(Source source) : source_(std::move(source)) {}

  // Both call `idle` while they wait, and end the program with
  // kExitEndOfInput when the input ends before the answer is complete
  // (a last line without a line end still counts as a line).
  std::string ReadLine(const std::function<void()>& idle);
  int ReadKey(const std::function<void()>& idle);
  bool KeyWaiting();
  void PushKey(int code) { queued_.push_back(code); }

 private:
  std::string ReadRawLine(const std::function<void()>& idle);
  // Waits for more bytes, calling idle between short waits; false at end.
  bool Fill(const std::function<void()>& idle);

  Source source_;
  std::string buffer_;
  std::deque<int> queued_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

// Ends the program because the input ended while it waited for an answer.
[[noreturn]] void EndOfInput();

}  // namespace tivro

#endif  // TIVRO_PLATFORM_CONSOLE_INPUT_H_
