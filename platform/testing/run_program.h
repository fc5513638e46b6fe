// Runs a built program with a keystroke script on its standard input, the
// way a user's pipe would, and collects what it wrote and how it ended.
#ifndef TIVRO_PLATFORM_TESTING_RUN_PROGRAM_H_
#define TIVRO_PLATFORM_TESTING_RUN_PROGRAM_H_

#include <string>
#include <vector>

namespace tivro::testing {

struct RunResult {
  int exit_code = -1;      // -1 when killed by a signal or the time limit
  bool timed_out = false;
  double seconds = 0;
  std::string out;
  std::string err;
};

// Runs `program` (a path) with `args` in directory `cwd`, feeding `input`
// to its standard input, then closing it.  Kills it after `timeout_s`.
// DISPLAY is removed from its environment unless `keep_display`.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input, const std::string& cwd,
                     double timeout_s = 30, bool keep_display = false);

}  // namespace tivro::testing

#endif  // TIVRO_PLATFORM_TESTING_RUN_PROGRAM_H_
