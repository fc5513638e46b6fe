// The text console every program talks through.
//
// Texts are bytes of code page 437 (143 is Å, 241 ±, 24..27 the arrows, the
// double-line box characters); a console shows them as the matching Unicode
// characters.  Keys arrive as single bytes; an extended key arrives as a 0
// followed by its code (see the Key constants).  Screen coordinates are
// columns and rows counted from 1, on an 80 x 24 screen.
#ifndef TIVRO_PLATFORM_CONSOLE_H_
#define TIVRO_PLATFORM_CONSOLE_H_

#include <functional>
#include <string>
#include <string_view>

namespace tivro {

// Codes of the extended keys, each delivered after a 0 byte.
enum Key : int {
  kKeyHome = 71,
  kKeyUp = 72,
  kKeyPageUp = 73,
  kKeyLeft = 75,
  kKeyRight = 77,
  kKeyEnd = 79,
  kKeyDown = 80,
  kKeyPageDown = 81,
  kKeyInsert = 82,
  kKeyDelete = 83,
  kKeyCtrlLeft = 115,
  kKeyCtrlRight = 116,
};
// Plain keys.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;

// Palette numbers shared by console and graphics window.
enum Colour : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
  kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9,
  kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13,
  kYellow = 14, kWhite = 15,
};

class Console {
 public:
  virtual ~Console() = default;

  virtual void ClearScreen() = 0;
  // Moves the cursor to column `col`, row `row` (both from 1).
  virtual void GotoXY(int col, int row) = 0;
  // The row the cursor is on (from 1).
  virtual int WhereY() = 0;
  virtual void SetTextColour(int colour) = 0;
  virtual void SetBackground(int colour) = 0;
  // Writes code-page-437 text at the cursor.
  virtual void Write(std::string_view text) = 0;

  // Reads one line typed by the user, without its line end.  The echo is
  // the console's.  End of input ends the program (kExitEndOfInput).
  virtual std::string ReadLine() = 0;
  // Reads one key without echo (0 then the code for an extended key).
  // End of input ends the program (kExitEndOfInput).
  virtual int ReadKey() = 0;
  // Whether a key is waiting to be read.
  virtual bool KeyPressed() = 0;
  virtual void Pause(int milliseconds) = 0;

  // Called repeatedly while the console waits for the user, so that a
  // graphics window stays responsive; it may hand keys over with PushKey.
  void SetIdleHook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
  // Queues a key (as ReadKey would return it: 0 and a code for extended
  // keys) ahead of anything not yet read.
  virtual void PushKey(int code) = 0;

  // Convenience.
  void WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
  }

 protected:
  void Idle() {
    if (idle_hook_) idle_hook_();
  }

 private:
  std::function<void()> idle_hook_;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_CONSOLE_H_
