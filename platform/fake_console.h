// An in-memory console for tests: input from a keystroke script, output to
// a transcript and to an 80 x 24 screen of characters with their colours.
#ifndef TIVRO_PLATFORM_FAKE_CONSOLE_H_
#define TIVRO_PLATFORM_FAKE_CONSOLE_H_

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/console_input.h"

namespace tivro {

class FakeConsole : public Console {
 public:
  struct Cell {
    char ch = ' ';
    int fg = kWhite;
    int bg = kBlack;
  };
  static constexpr int kCols = 80;
  static constexpr int kRows = 24;

  // `script` is what the user types: lines end in "\n", a single-key answer
  // is one character, cursor keys are the terminal's escape sequences.
  explicit FakeConsole(std::string script = "");

  void ClearScreen() override;
  void GotoXY(int col, int row) override;
  int WhereY() override { return row_; }
  void SetTextColour(int colour) override { fg_ = colour; }
  void SetBackground(int colour) override { bg_ = colour; }
  void Write(std::string_view text) override;
  std::string ReadLine() override;
  int ReadKey() override;
  bool KeyPressed() override;
  void Pause(int milliseconds) override { paused_ms_ += milliseconds; }
  void PushKey(int code) override { input_.PushKey(code); }

  // Everything written, lines read echoed as a piped run shows them.
  const std::string& Transcript() const { return transcript_; }
  const Cell& At(int col, int row) const { return screen_[row - 1][col - 1]; }
  // The characters of a screen row (1..24), trailing blanks removed.
  std::string Row(int row) const;
  int TextColour() const { return fg_; }
  int Background() const { return bg_; }
  int PausedMs() const { return paused_ms_; }
  int Clears() const { return clears_; }

 private:
  void Put(char ch);
  void NewLine();

  std::string script_;
  std::size_t script_pos_ = 0;
  ConsoleInput input_;
  std::string transcript_;
  std::array<std::array<Cell, kCols>, kRows> screen_{};
  int row_ = 1;
  int col_ = 1;
  int fg_ = kWhite;
  int bg_ = kBlack;
  int paused_ms_ = 0;
  int clears_ = 0;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_FAKE_CONSOLE_H_
