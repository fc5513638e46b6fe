#include "platform/console_input.h"

#include <vector>

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

// Short waits keep a graphics window responsive while the user thinks;
// 20 ms is below the 50 ms at which a window feels sluggish.
constexpr int kIdleWaitMs = 20;
// An Esc byte with nothing after it for this long is the Esc key itself,
// not the start of a cursor-key sequence (terminals send those in one go).
constexpr int kEscapeWaitMs = 40;

}  // namespace

void EndOfInput() {
  Terminate(kExitEndOfInput, "End of input while waiting for an answer: program ended.");
}

bool ConsoleInput::Fill(const std::function<void()>& idle) {
  while (!ended_) {
    const int got = source_(buffer_, kIdleWaitMs);
    if (got > 0) return true;
    if (got < 0) {
      ended_ = true;
      break;
    }
    if (idle) idle();
  }
  return false;
}

std::string ConsoleInput::ReadLine(const std::function<void()>& idle) {
  std::string line = ReadRawLine(idle);
  // Keys pressed in the graphics window, before or while a line is typed,
  // do not type into the line nor answer the next single-key question.
  queued_.clear();
  return line;
}

std::string ConsoleInput::ReadRawLine(const std::function<void()>& idle) {
  if (idle) idle();  // the window shows what was drawn before the question
  for (;;) {
    if (decoder_.TakeLineFeedAfterReturn(buffer_)) buffer_.erase(0, 1);
    const auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      decoder_.NoteLineRead();
      return line;
    }
    if (!Fill(idle)) {
      if (buffer_.empty()) EndOfInput();
      std::string line;
      line.swap(buffer_);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
  }
}

int ConsoleInput::ReadKey(const std::function<void()>& idle) {
  for (;;) {
    if (!queued_.empty()) {
      const int key = queued_.front();
      queued_.pop_front();
      return key;
    }
    if (buffer_.empty()) {
      // A key may come from the terminal or, through the idle hook, from
      // the graphics window: wait for either in short steps.
      if (idle) idle();
      if (!queued_.empty()) continue;
      if (ended_) EndOfInput();
      if (source_(buffer_, kIdleWaitMs) < 0) ended_ = true;
      continue;
    }
    std::vector<int> keys;
    std::size_t used = decoder_.Decode(buffer_, !ended_, keys);
    if (used == 0) {
      // Part of an escape sequence: give the rest a moment to arrive.
      if (source_(buffer_, kEscapeWaitMs) <= 0) used = decoder_.Decode(buffer_, false, keys);
      if (used == 0) continue;
    }
    buffer_.erase(0, used);
    queued_.insert(queued_.end(), keys.begin(), keys.end());
  }
}

bool ConsoleInput::KeyWaiting() {
  // At the end of input a key is "waiting": the ReadKey that follows ends
  // the program, so no loop that polls for a key can spin forever.
  if (!queued_.empty() || !buffer_.empty() || ended_) return true;
  const int got = source_(buffer_, 0);
  if (got < 0) ended_ = true;
  return got != 0;
}

}  // namespace tivro
