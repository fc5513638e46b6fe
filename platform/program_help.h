// --help and --version of every program, keyed by the name it was started
// under, so that no program's own code has to know of them.  The texts are
// also the source of the manual pages (help2man turns them into man/*.1
// at build time).
#ifndef TIVRO_PLATFORM_PROGRAM_HELP_H_
#define TIVRO_PLATFORM_PROGRAM_HELP_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivro {

// What a program says about itself.
struct ProgramHelp {
  const char* name;     // "tivroextract"
  const char* summary;  // one line: what it does
  const char* usage;    // the command lines, one per line
  const char* details;  // what it does, its arguments, the files it reads and writes
};

const std::vector<ProgramHelp>& ProgramHelpTable();
// The row of the program started as `argv0` (any directory dropped).
const ProgramHelp* FindProgramHelp(std::string_view argv0);

// "tivroextract (TIVRO) 1.0".
std::string VersionText(const ProgramHelp& p);
// The whole --help text, the exit codes included.
std::string HelpText(const ProgramHelp& p);

// The text to print for these arguments, if they ask for help or the
// version (a single --help or --version, or -h); nothing otherwise, and
// the program runs as usual.
std::optional<std::string> HelpRequest(std::string_view argv0, const std::vector<std::string>& args);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_PROGRAM_HELP_H_
