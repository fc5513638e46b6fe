// TIVROSHELL: multi-shell least-squares fit of EXAFS.
#include "fitting/tivroshell.h"
#include "platform/graphics_window.h"
#include "platform/program_main.h"

namespace {

// Opens the TIVROSHELL picture window, then hands console, files and window to RunTivroShell and
// returns its result.
int Run(tivro::Platform& p) {
  auto graphics = tivro::OpenGraphicsWindow(p.console, "TIVROSHELL");
  return tivro::RunTivroShell(p.console, p.files, *graphics);
}

}  // namespace

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, Run); }
