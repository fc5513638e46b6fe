/*
 * An in-memory Console. Write appends to a transcript and places each byte in an 80 x 24 grid of
 * cells with the current colours, wrapping and scrolling. Input comes from the script, which
 * ConsoleInput pulls through the callback. ReadLine writes each line it reads back out, followed
 * by "\n".
 */
#include "platform/fake_console.h"

namespace tivro {

FakeConsole::FakeConsole(std::string script)
    : script_(std::move(script)),
      input_([this](std::string& buffer, int) {
        // Returns -1 once the script is used up. Otherwise it returns the whole remainder and
        // ignores the int argument.
        if (script_pos_ >= script_.size()) return -1;
        // Hand over the script in one piece, as a pipe would.
        const std::size_t n = script_.size() - script_pos_;
        buffer.append(script_, script_pos_, n);
        script_pos_ = script_.size();
        return static_cast<int>(n);
      }) {}

void FakeConsole::ClearScreen() {
  screen_ = {};
  row_ = col_ = 1;
  ++clears_;
}

void FakeConsole::GotoXY(int col, int row) {
  // Moving to another row while away from column 1 ends the transcript line, so text placed on
  // separate rows does not run together.
  if (row != row_ && col_ != 1) transcript_ += '\n';
  col_ = col;
  row_ = row;
}

void FakeConsole::NewLine() {
  col_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // At row 24 the grid scrolls: each row moves up one, row 1 is lost, row 24 is blanked and the
  // cursor stays on it.
  for (int r = 1; r < kRows; ++r) screen_[r - 1] = screen_[r];
  screen_[kRows - 1] = {};
}

void FakeConsole::Put(char ch) {
  if (ch == '\n') {
    NewLine();
    return;
  }
  if (ch == '\r') {
    col_ = 1;
    return;
  }
  if (col_ > kCols) NewLine();
  // A column past 80 has already wrapped. A row outside 1..24 set by GotoXY stores nothing, but
  // the column still advances.
  if (row_ >= 1 && row_ <= kRows && col_ >= 1) screen_[row_ - 1][col_ - 1] = Cell{ch, fg_, bg_};
  ++col_;
}

void FakeConsole::Write(std::string_view text) {
  transcript_.append(text);
  for (char ch : text) Put(ch);
}

std::string FakeConsole::ReadLine() {
  std::string line = input_.ReadLine([this] { Idle(); });
  Write(line);
  Write("\n");
  return line;
}

int FakeConsole::ReadKey() { return input_.ReadKey([this] { Idle(); }); }

bool FakeConsole::KeyPressed() { return input_.KeyWaiting(); }

std::string FakeConsole::Row(int row) const {
  std::string text;
  for (const Cell& cell : screen_[row - 1]) text += cell.ch;
  // On an all-blank row find_last_not_of gives npos, and npos + 1 is 0, so the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tivro
