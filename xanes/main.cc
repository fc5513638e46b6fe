// TIVROEDGE: normalised XANES, its fine grid and derivatives.
#include "platform/canvas_graphics.h"
#include "platform/graphics_window.h"
#include "platform/program_main.h"
#include "xanes/tivroedge.h"

namespace {

int Run(tivro::Platform& p) {
  const tivro::EdgeMode mode = tivro::EdgeModeFromArguments(p.files, p.args);
  // Batch mode has no window and draws nothing, so it loads no fonts either.
  std::unique_ptr<tivro::Graphics> graphics;
  if (mode.batch) {
    graphics = std::make_unique<tivro::CanvasGraphics>(nullptr);
  } else {
    graphics = tivro::OpenGraphicsWindow(p.console, "TIVROEDGE");
  }
  tivro::EdgeSession session(p.console, p.files, *graphics, mode);
  return tivro::RunTivroEdge(session);
}

}  // namespace

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, Run); }
