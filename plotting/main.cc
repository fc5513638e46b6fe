// TIVROGRAPH: twenty spectra in memory, plotted together, printed as
// PostScript.
#include "platform/graphics_window.h"
#include "platform/program_main.h"
#include "plotting/tivrograph.h"

namespace {

int Run(tivro::Platform& p) {
  auto graphics = tivro::OpenGraphicsWindow(p.console, "TIVROGRAPH");
  tivro::graph::GraphSession session(p.console, p.files, *graphics);
  return tivro::graph::RunTivroGraph(session, p.args);
}

}  // namespace

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, Run); }
