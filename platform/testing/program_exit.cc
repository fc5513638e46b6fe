/*
 * Swaps in a throwing exit handler, runs the body, catches the ProgramExit, then puts the default
 * handler back.
 */
#include "platform/testing/program_exit.h"

#include "platform/fatal.h"

namespace tivro::testing {

std::optional<ProgramExit> CatchExit(const std::function<void()>& body) {
  SetExitHandler([](int code, const std::string& message) { throw ProgramExit{code, message}; });
  std::optional<ProgramExit> result;
  try {
    body();
  } catch (const ProgramExit& exit) {
    result = exit;
  }
  SetExitHandler(DefaultExitHandler());
  return result;
}

}  // namespace tivro::testing
