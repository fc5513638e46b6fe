// TIVROEXTRACT: extraction of the EXAFS signal from an absorption spectrum.
#include "extraction/tivroextract.h"
#include "platform/canvas_graphics.h"
#include "platform/graphics_window.h"
#include "platform/program_main.h"

namespace {

int Run(tivro::Platform& p) {
  const tivro::ExtractMode mode = tivro::ModeFromArguments(p.files, p.args);
  // Batch mode has no window and draws nothing, so it loads no fonts either.
  std::unique_ptr<tivro::Graphics> graphics;
  if (mode.batch) {
    graphics = std::make_unique<tivro::CanvasGraphics>(nullptr);
  } else {
    graphics = tivro::OpenGraphicsWindow(p.console, "TIVROEXTRACT");
  }
  tivro::ExtractSession session(p.console, p.files, *graphics, mode);
  return tivro::RunTivroExtract(session);
}

}  // namespace

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, Run); }
