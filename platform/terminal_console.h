// The console on the process's standard input and output.
//
// On a terminal: ANSI colours and cursor movement, code page 437 shown as
// UTF-8, keys read raw (no echo) and lines read with the terminal's own
// editing and echo; the terminal is restored however the program ends.
// With standard output not a terminal only text is written (no escape
// sequences), so transcripts compare; with standard input not a terminal
// it carries a keystroke script, and each line read is echoed to the
// output as a user's typing would be.
#ifndef TIVRO_PLATFORM_TERMINAL_CONSOLE_H_
#define TIVRO_PLATFORM_TERMINAL_CONSOLE_H_

#include <string>

#include "platform/console.h"
#include "platform/console_input.h"

namespace tivro {

class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void ClearScreen() override;
  void GotoXY(int col, int row) override;
  int WhereY() override { return row_; }
  void SetTextColour(int colour) override;
  void SetBackground(int colour) override;
  void Write(std::string_view text) override;
  std::string ReadLine() override;
  int ReadKey() override;
  bool KeyPressed() override;
  void Pause(int milliseconds) override;
  void PushKey(int code) override { input_.PushKey(code); }

  void Flush();
  bool InputIsTerminal() const { return in_tty_; }
  bool OutputIsTerminal() const { return out_tty_; }

 private:
  void RawMode(bool raw);
  void Emit(std::string_view bytes);

  bool in_tty_;
  bool out_tty_;
  int rows_ = 24;
  int row_ = 1;
  int col_ = 1;
  std::string out_;
  ConsoleInput input_;
  int cleanup_id_ = 0;
};

// ANSI SGR parameter of a palette colour as text colour (30..37, 90..97).
int AnsiForeground(int colour);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_TERMINAL_CONSOLE_H_
