// Observing how a routine ends the program, in tests.
#ifndef TIVRO_PLATFORM_TESTING_PROGRAM_EXIT_H_
#define TIVRO_PLATFORM_TESTING_PROGRAM_EXIT_H_

#include <functional>
#include <optional>
#include <string>

namespace tivro::testing {

// Thrown in place of exiting while an ExitCatcher is alive.
struct ProgramExit {
  int code;
  std::string message;
};

// Runs `body` with Terminate turned into a thrown ProgramExit; returns the
// exit if the body ended the program, nothing if it returned normally.
std::optional<ProgramExit> CatchExit(const std::function<void()>& body);

}  // namespace tivro::testing

#endif  // TIVRO_PLATFORM_TESTING_PROGRAM_EXIT_H_
