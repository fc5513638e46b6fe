#include "platform/terminal_console.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/cp437.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

termios g_saved_termios;
bool g_termios_saved = false;
bool g_output_tty = false;
volatile sig_atomic_t g_raw = 0;  // the mode the program last asked for

// Async-signal-safe: puts the terminal back as the program found it.
void RestoreTerminal() {
  if (g_output_tty) {
    static const char kReset[] = "\x1b[0m\x1b[?25h";
    ssize_t ignored = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
    (void)ignored;
  }
  // TCSADRAIN, not TCSAFLUSH: what the user typed ahead (the next shell
  // command, say) is not thrown away.
  if (g_termios_saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_termios);
}

// Async-signal-safe: the program's own mode (raw keys or cooked lines).
void ApplyMode(bool raw) {
  if (!g_termios_saved) return;
  termios t = g_saved_termios;
  if (raw) {
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

void OnSignal(int sig) {
  RestoreTerminal();
  static const char kMessage[] = "\nInterrupted.\n";
  ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  _exit(sig == SIGINT ? kExitInterrupted : 128 + sig);
}

// A crash: the terminal back to normal, then the signal's own action
// (a core dump), so the failure is not hidden.
void OnCrash(int sig) {
  RestoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnStop(int) {
  RestoreTerminal();  // the shell gets its terminal back on Ctrl+Z
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
}

void OnContinue(int) {
  signal(SIGTSTP, OnStop);
  ApplyMode(g_raw != 0);  // "fg": back to the mode the program was in
}

void InstallSignalHandlers(bool terminal) {
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnSignal;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
  // A closed output pipe is a failed write (EPIPE), which Flush handles.
  signal(SIGPIPE, SIG_IGN);
  // Only a terminal needs restoring after a crash or around Ctrl+Z; without
  // one the sanitizers keep their own crash reports.
  if (!terminal) return;
  sa.sa_handler = OnCrash;
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) sigaction(sig, &sa, nullptr);
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, nullptr);
}

int ReadFd(std::string& buffer, int timeout_ms) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    ready = poll(&fd, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return 0;
  char chunk[4096];
  ssize_t got;
  do {
    got = read(STDIN_FILENO, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return -1;
  buffer.append(chunk, static_cast<std::size_t>(got));
  return static_cast<int>(got);
}

// VGA palette order to the ANSI colour numbers.
constexpr int kAnsiOfPalette[16] = {0, 4, 2, 6, 1, 5, 3, 7, 0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int AnsiForeground(int colour) {
  colour &= 15;
  return (colour < 8 ? 30 : 90) + kAnsiOfPalette[colour];
}

TerminalConsole::TerminalConsole()
    : in_tty_(isatty(STDIN_FILENO) != 0),
      out_tty_(isatty(STDOUT_FILENO) != 0),
      input_(ReadFd) {
  g_output_tty = out_tty_;
  if (in_tty_ && tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_termios_saved = true;
  if (out_tty_) {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) rows_ = ws.ws_row;
  }
  InstallSignalHandlers(g_termios_saved);
  cleanup_id_ = AddCleanup([this] {
    Flush();
    RestoreTerminal();
  });
}

TerminalConsole::~TerminalConsole() {
  Flush();
  RemoveCleanup(cleanup_id_);
  RestoreTerminal();
}

void TerminalConsole::Emit(std::string_view bytes) {
  if (out_tty_) out_.append(bytes);
}

void TerminalConsole::Flush() {
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // output gone (closed pipe): nothing more to show
    done += static_cast<std::size_t>(n);
  }
  out_.clear();
}

void TerminalConsole::ClearScreen() {
  // The screen is cleared in the current background; the colours stay.
  Emit("\x1b[2J\x1b[H");
  if (!out_tty_ && col_ != 1) out_ += '\n';  // a transcript: end the line
  row_ = col_ = 1;
}

void TerminalConsole::GotoXY(int col, int row) {
  if (out_tty_) {
    Emit("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H");
  } else if (row != row_ && col_ != 1) {
    out_ += '\n';  // a transcript starts each screen row on a line of its own
  }
  row_ = row;
  col_ = col;
}

void TerminalConsole::SetTextColour(int colour) {
  Emit("\x1b[" + std::to_string(AnsiForeground(colour)) + "m");
}

void TerminalConsole::SetBackground(int colour) {
  Emit("\x1b[" + std::to_string(AnsiForeground(colour) + 10) + "m");
}

void TerminalConsole::Write(std::string_view text) {
  out_ += Cp437ToUtf8(text);
  for (char ch : text) {
    if (ch == '\n') {
      col_ = 1;
      if (row_ < rows_) ++row_;
    } else if (ch == '\r') {
      col_ = 1;
    } else if (++col_ > 80) {
      col_ = 1;
      if (row_ < rows_) ++row_;
    }
  }
  if (out_.size() > 8192) Flush();
}

void TerminalConsole::RawMode(bool raw) {
  g_raw = raw ? 1 : 0;
  ApplyMode(raw);
}

std::string TerminalConsole::ReadLine() {
  Flush();
  RawMode(false);
  std::string line = input_.ReadLine([this] { Idle(); });
  if (in_tty_) {
    // The terminal echoed the line and its Enter.
    col_ = 1;
    if (row_ < rows_) ++row_;
  } else {
    Write(line);
    Write("\n");
  }
  Flush();
  return line;
}

int TerminalConsole::ReadKey() {
  Flush();
  RawMode(true);
  // The terminal stays raw until the next line is read, so keys typed
  // between two single-key reads are not echoed.
  return input_.ReadKey([this] { Idle(); });
}

bool TerminalConsole::KeyPressed() {
  Flush();
  Idle();
  RawMode(true);
  return input_.KeyWaiting();
}

void TerminalConsole::Pause(int milliseconds) {
  Flush();
  // A pause lets a person read the screen; a transcript needs none.
  if (!out_tty_) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    Idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace tivro
