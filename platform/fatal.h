// The single way a TIVRO program ends early.
//
// Programs are dialogues: a failure deep inside a reader or a window routine
// ends the run at once with a one-line report and a distinct exit code.  The
// ending goes through one replaceable handler so that tests can observe it
// (they install a handler that throws ProgramExit) while the programs restore
// the terminal and close the graphics window before exiting.
#ifndef TIVRO_PLATFORM_FATAL_H_
#define TIVRO_PLATFORM_FATAL_H_

#include <functional>
#include <string>
#include <string_view>

#include "platform/exit_codes.h"

namespace tivro {

// Ends the program: runs the cleanup hooks, writes `message` (if not empty)
// as one line on standard error and exits with `code`.  Never returns.
[[noreturn]] void Terminate(int code, std::string_view message);

// The run-time input/output error report: "Runtime error <code>: <what>".
[[noreturn]] void RuntimeError(int code, std::string_view what);

// Runs the cleanup hooks and exits with `code` without a message: the normal
// end of a program that has already said what it had to say.
[[noreturn]] void ExitProgram(int code);

// What Terminate does once the hooks have run.  The default writes the
// message to stderr and calls std::exit.
using ExitHandler = std::function<void(int code, const std::string& message)>;
void SetExitHandler(ExitHandler handler);
ExitHandler DefaultExitHandler();

// Cleanup hooks run (last registered first) before any exit through this
// module; each runs once.  Returns an id for RemoveCleanup.
int AddCleanup(std::function<void()> hook);
void RemoveCleanup(int id);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_FATAL_H_
