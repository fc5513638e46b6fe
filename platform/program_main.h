// The start-up skeleton every program's main() shares: the real console,
// file system and clock, the command-line arguments, and one way out.
#ifndef TIVRO_PLATFORM_PROGRAM_MAIN_H_
#define TIVRO_PLATFORM_PROGRAM_MAIN_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tivro {

// What a program's dialogue talks to.  Tests build one from fakes.
struct Platform {
  Console& console;
  FileSystem& files;
  Clock& clock;
  std::vector<std::string> args;  // command-line arguments after the name
};

using ProgramBody = std::function<int(Platform&)>;

// Runs `body` on the real platform and returns its exit code, the console
// flushed and the terminal restored.  Use as: return RunMain(argc, argv, Body);
int RunMain(int argc, char** argv, const ProgramBody& body);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_PROGRAM_MAIN_H_
