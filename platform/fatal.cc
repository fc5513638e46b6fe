/*
 * Keeps a process-wide stack of cleanup hooks and one replaceable exit handler, both in
 * function-local statics. Terminate empties the stack newest first, then calls the handler, then
 * exits itself if the handler returns. RuntimeError and ExitProgram only build the message.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tivro {
namespace {

struct Hook {
  int id;
  std::function<void()> run;
};

std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

ExitHandler& Handler() {
  static ExitHandler handler = DefaultExitHandler();
  return handler;
}

void RunCleanups() {
  auto& hooks = Hooks();
  while (!hooks.empty()) {
    // Each hook is popped before it runs, so one that ends the program again does not run twice,
    // and a hook added during cleanup still runs.
    Hook hook = std::move(hooks.back());
    hooks.pop_back();
    hook.run();
  }
}

}  // namespace

ExitHandler DefaultExitHandler() {
  return [](int code, const std::string& message) {
    std::fflush(stdout);
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(code);
  };
}

void SetExitHandler(ExitHandler handler) { Handler() = std::move(handler); }

int AddCleanup(std::function<void()> hook) {
  // Ids start at 1 and are not reused.
  static int next_id = 0;
  Hooks().push_back({++next_id, std::move(hook)});
  return next_id;
}

void RemoveCleanup(int id) {
  auto& hooks = Hooks();
  // An unknown id, or one whose hook has already run, removes nothing.
  std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

void Terminate(int code, std::string_view message) {
  // Hooks run before the handler, so a handler that throws (as tests install) finds them already
  // consumed.
  RunCleanups();
  Handler()(code, std::string(message));
  // A handler must not return; if one does, still end the process.
  std::exit(code);
}

void RuntimeError(int code, std::string_view what) {
  Terminate(code, "Runtime error " + std::to_string(code) + ": " + std::string(what));
}

void ExitProgram(int code) { Terminate(code, ""); }

}  // namespace tivro
