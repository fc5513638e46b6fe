/*
 * Checks a batch template against a named program, or runs that program over every spectrum in the
 * given list files. WorkerMain finds the program for the verb, reads the template into
 * ChunkSettings, and then in check mode runs CheckTemplate and CheckWithProgram. In run mode it
 * picks a runner, reads each list file and passes every non-empty line to ProcessSpectrum.
 */
#include "batch/worker_cli.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/batch_worker.h"
#include "batch/in_process_runner.h"
#include "platform/exit_codes.h"

namespace tivro {
namespace {

// Prints the reason and the usage to standard error, then returns kExitCommandLine so that each
// caller can return the result directly.
int Usage(const std::string& why) {
  std::fprintf(stderr,
               "tivrobatch-worker: %s\n"
               "usage: tivrobatch-worker check VERB TEMPLATE | run VERB TEMPLATE OUT LIST...\n",
               why.c_str());
  return kExitCommandLine;
}

// Where the programs are: TIVROBATCH_PROGRAMS, else this program's folder.
std::string ProgramDir() {
  if (const char* dir = std::getenv("TIVROBATCH_PROGRAMS"); dir != nullptr && *dir != '\0') return dir;
  std::error_code ec;
  // On Linux, /proc/self/exe links to the running binary; if it cannot be read, an empty folder
  // name comes back.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

bool ReadTemplate(const std::string& path, std::string& text) {
  // The file is opened in binary mode and slurped whole through rdbuf, so its bytes reach
  // TemplateLines unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

int WorkerMain(const std::vector<std::string>& args) {
  if (args.size() < 3) return Usage("too few arguments");
  const std::string& mode = args[0];
  const BatchProgram* p = FindBatchProgram(args[1]);
  if (p == nullptr) return Usage("no batch for '" + args[1] + "' (extract or edge)");
  std::string text;
  if (!ReadTemplate(args[2], text)) {
    std::fprintf(stderr, "tivrobatch: cannot read the template %s\n", args[2].c_str());
    return kExitFileNotFound;
  }
  ChunkSettings s;
  s.program = p;
  s.template_lines = TemplateLines(*p, text);
  if (mode == "check") {
    std::string why = CheckTemplate(*p, s.template_lines, args[2]);
    // The program-based check runs only after the static check passes; an empty string means the
    // template is accepted.
    if (why.empty()) why = CheckWithProgram(*p, s.template_lines, args[2]);
    if (why.empty()) return kExitOk;
    std::fprintf(stderr, "tivrobatch: %s\n", why.c_str());
    return kExitBadNumber;
  }
  if (mode != "run" || args.size() < 5) return Usage("unknown mode or too few arguments");
  s.out_dir = std::filesystem::absolute(args[3]).string();
  SpectrumRunner run;
  const char* separate = std::getenv("TIVROBATCH_SEPARATE");
  // The in-process runner is tried unless TIVROBATCH_SEPARATE is exactly "1". If it was skipped or
  // gave no runner, the separate-process runner is used.
  if (separate == nullptr || std::string(separate) != "1") run = InProcessRunner(*p);
  if (!run) run = SeparateProcessRunner(ProgramDir());
  int failures = 0;
  for (std::size_t i = 4; i < args.size(); ++i) {
    std::ifstream list(args[i]);
    // An unreadable list ends the whole run at once, even when spectra from earlier lists were
    // already processed.
    if (!list) {
      std::fprintf(stderr, "tivrobatch-worker: cannot read the list %s\n", args[i].c_str());
      return kExitFileNotFound;
    }
    std::string spectrum;
    while (std::getline(list, spectrum)) {
      if (spectrum.empty()) continue;
      const std::string status = ProcessSpectrum(s, spectrum, run);
      // rfind(..., 0) tests for a prefix, so only statuses that begin with "failed" are counted.
      if (status.rfind("failed", 0) == 0) ++failures;
      std::printf("%s\n", status.c_str());
      // The flush sends each status line to the caller as soon as its spectrum is done.
      std::fflush(stdout);
    }
  }
  // One or more failed spectra give exit status 1.
  return failures == 0 ? kExitOk : 1;
}

}  // namespace tivro
