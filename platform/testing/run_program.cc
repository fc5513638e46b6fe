/*
 * Forks and execs a program on three pipes. One poll loop in the parent drains its output and
 * error and feeds its input in non-blocking writes, so neither side stalls on a full pipe. The
 * loop ends when both output pipes close, poll fails or the time limit passes. The child is then
 * reaped and timed.
 */
#include "platform/testing/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace tivro::testing {
namespace {

// Does one read per poll. End of file or a non-EINTR error marks the pipe closed. EINTR leaves it
// open for the next round.
void Drain(int fd, std::string& into, bool& open) {
  char chunk[4096];
  const ssize_t got = read(fd, chunk, sizeof chunk);
  if (got > 0) {
    into.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    open = false;
  }
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input, const std::string& cwd, double timeout_s,
                     bool keep_display) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The child closes all six original ends, so the parent's close of the input pipe is the
    // child's end of file.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    // 127 reports a failed chdir or exec.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    if (!keep_display) unsetenv("DISPLAY");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // A child that exits before reading all its input then gives a failed write rather than killing
  // the test process.
  signal(SIGPIPE, SIG_IGN);
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  RunResult result;
  std::size_t sent = 0;
  bool in_open = true, out_open = true, err_open = true;
  // Empty input is closed at once, so the child reads end of file.
  if (input.empty()) {
    close(in_pipe[1]);
    in_open = false;
  }
  while (out_open || err_open) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Time counts from before the fork. After the kill, waitpid below still reaps the child.
    if (elapsed > timeout_s) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    // poll ignores fd -1 once input is closed, and closed outputs ask for no events.
    pollfd fds[3] = {{out_pipe[0], static_cast<short>(out_open ? POLLIN : 0), 0},
                     {err_pipe[0], static_cast<short>(err_open ? POLLIN : 0), 0},
                     {in_open ? in_pipe[1] : -1, POLLOUT, 0}};
    if (poll(fds, 3, 50) < 0 && errno != EINTR) break;
    if (fds[0].revents) Drain(out_pipe[0], result.out, out_open);
    if (fds[1].revents) Drain(err_pipe[0], result.err, err_open);
    if (in_open && fds[2].revents) {
      const ssize_t n = write(in_pipe[1], input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      // A hard write error counts as all input sent, so the pipe gets closed.
      if (n < 0 && errno != EAGAIN && errno != EINTR) sent = input.size();
      if (sent >= input.size()) {
        close(in_pipe[1]);
        in_open = false;
      }
    }
  }
  if (in_open) close(in_pipe[1]);
  close(out_pipe[0]);
  close(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child killed by a signal leaves exit_code at -1.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace tivro::testing
