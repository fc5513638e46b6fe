/*
 * Runs one spectrum through a program and commits its result by renaming a working directory.
 * ProcessSpectrum prepares OUT/.work/NAME, writes the answer file and hands the directory to a
 * SpectrumRunner. It then checks the output files, writes the log and renames the directory to
 * NAME or NAME.failed, returning a tab-separated status line. SeparateProcessRunner is one such
 * runner: it spawns the executable in the directory, captures its console in the log and turns the
 * wait status into a RunOutcome.
 */
#include "batch/batch_worker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tivro {
namespace fs = std::filesystem;

// Lines of blanks only are passed over and a trailing CR is dropped, so "x\n  \n" gives "x"; empty
// text gives "".
std::string LastTextLine(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) last = line;
  }
  return last;
}

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Success is judged after close, so a failure while flushing counts too.
bool WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// The status line is tab-separated and one line long, so tabs and line breaks in the reason become
// spaces: reason "a\tb" with code 101 gives "failed\tNAME\t101\ta b".
std::string Failed(const std::string& name, int code, std::string reason) {
  for (char& c : reason) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return "failed\t" + name + "\t" + std::to_string(code) + "\t" + reason;
}

// Exit code and reason of a child that did not end normally.
RunOutcome Signalled(int status, std::string log) {
  RunOutcome r;
  r.log = std::move(log);
  // A signal gives 128 plus its number, as shells report it: SIGTERM (15) gives 143.
  if (WIFSIGNALED(status)) {
    r.code = 128 + WTERMSIG(status);
    r.reason = std::string("killed by signal ") + strsignal(WTERMSIG(status));
  } else {
    r.code = WEXITSTATUS(status);
    // A normal exit takes the last non-blank line of the log as its reason.
    r.reason = LastTextLine(r.log);
  }
  return r;
}

}  // namespace

SpectrumRunner SeparateProcessRunner(const std::string& program_dir) {
  return [program_dir](const BatchProgram& p, const std::string& work_dir) {
    const std::string log_path = work_dir + "/" + kBatchLogFile;
    const std::string exe = program_dir.empty() ? p.executable : program_dir + "/" + p.executable;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in work_dir, so the relative answer file name in argv and the program's
    // fixed-name files resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
    // Standard input reads /dev/null, so a question the answers leave open meets end of input
    // instead of waiting. Standard error duplicates standard output, so both go in order into one
    // log.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string arg0 = p.executable, arg1 = kBatchAnswerFile;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // With no program_dir, posix_spawnp searches PATH; otherwise the joined path is used as given.
    const int err = program_dir.empty() ? posix_spawnp(&pid, exe.c_str(), &actions, nullptr, argv, environ)
                                        : posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // A spawn error comes back as code 127 with its errno text; nothing ran, so the log is empty.
    if (err != 0) {
      RunOutcome r;
      r.code = 127;
      r.reason = "cannot start " + exe + ": " + std::strerror(err);
      return r;
    }
    int status = 0;
    // The wait is retried only when a signal interrupted it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The log is read only after the child has ended.
    return Signalled(status, ReadAll(log_path));
  };
}

std::string ProcessSpectrum(const ChunkSettings& s, const std::string& spectrum, const SpectrumRunner& run) {
  const BatchProgram& p = *s.program;
  const std::string name = SpectrumName(spectrum);
  const std::string done_dir = s.out_dir + "/" + name;
  const std::string failed_dir = done_dir + ".failed";
  const std::string work_dir = s.out_dir + "/.work/" + name;
  std::error_code ec;
  // A committed result is never redone, which is how a resumed batch skips finished spectra.
  if (fs::is_directory(done_dir, ec)) return "skipped\t" + name;
  // A working directory left by a killed run is cleared so the spectrum starts afresh. Each call
  // that succeeds clears ec, so the test below sees only create_directories.
  fs::remove_all(work_dir, ec);
  fs::create_directories(work_dir, ec);
  if (ec) return Failed(name, 101, "cannot create " + work_dir + ": " + ec.message());

  RunOutcome r;
  // A path too long for an answer line fails with code 9 without running the program, and the
  // reason doubles as the log.
  if (spectrum.size() > kMaxAnswerLine) {
    r.code = 9;
    r.reason = "the path " + spectrum + " is longer than the " + std::to_string(kMaxAnswerLine) +
               " characters an answer line holds; move the spectrum to a shorter path.";
    r.log = r.reason + "\n";
  } else if (!WriteAll(work_dir + "/" + kBatchAnswerFile, AnswerFileFor(p, s.template_lines, spectrum))) {
    return Failed(name, 101, "cannot write the answer file in " + work_dir);
  } else {
    r = run(p, work_dir);
  }
  // A program that ends with 0 has written its output files; check anyway,
  // so that a result directory always holds them.
  if (r.code == 0) {
    // Every missing output is noted in the log; the last one's name becomes the reason.
    for (const std::string& out : OutputNames(p, spectrum)) {
      if (!fs::is_regular_file(work_dir + "/" + out, ec)) {
        r.code = 101;
        r.reason = p.executable + std::string(" ended without writing ") + out;
        r.log += r.reason + "\n";
      }
    }
  }
  // Overwrites the log the child wrote with r.log, which for separate processes is that same text
  // plus any reasons appended here.
  WriteAll(work_dir + "/" + kBatchLogFile, r.log);
  if (r.code != 0) {
    // An older .failed directory is removed first so the rename can take its place.
    fs::remove_all(failed_dir, ec);
    fs::rename(work_dir, failed_dir, ec);
    // An empty reason falls back to "exit code N".
    return Failed(name, r.code, r.reason.empty() ? "exit code " + std::to_string(r.code) : r.reason);
  }
  fs::rename(work_dir, done_dir, ec);
  if (ec) {
    // Another run committed the same spectrum first: keep its result.
    fs::remove_all(work_dir, ec);
    return "skipped\t" + name;
  }
  // Once committed, a failure left by an earlier attempt is removed.
  fs::remove_all(failed_dir, ec);
  return "ok\t" + name;
}

}  // namespace tivro
