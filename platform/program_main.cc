/*
 * Every program's main() goes through RunMain: exactly one --help or --version argument is
 * answered on stdout before any console exists; otherwise the real console, file system and clock
 * are built, argv[1..] is copied into Platform::args, and the body's exit code is returned once
 * the console is flushed.
 */
#include "platform/program_main.h"

#include <cstdio>
#include <new>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "platform/program_help.h"
#include "platform/terminal_console.h"

namespace tivro {

int RunMain(int argc, char** argv, const ProgramBody& body) {
  // --help and --version answer before the console takes the terminal.
  if (argc == 2) {
    if (const auto text = HelpRequest(argv[0], {argv[1]})) {
      std::fputs(text->c_str(), stdout);
      return std::fflush(stdout) == 0 ? kExitOk : kExitWriteError;
    }
  }
  std::set_new_handler([] { RuntimeError(kExitOutOfMemory, "out of memory"); });
  TerminalConsole console;
  RealFileSystem files;
  RealClock clock;
  Platform platform{console, files, clock, {}};
  for (int i = 1; i < argc; ++i) platform.args.emplace_back(argv[i]);
  const int code = body(platform);
  console.Flush();
  return code;
}

}  // namespace tivro
