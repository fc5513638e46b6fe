// TIVROFOURIER: Fourier analysis of EXAFS.
#include "fourier/tivrofourier.h"
#include "platform/graphics_window.h"
#include "platform/program_main.h"

namespace {

// The window is opened first because the session is built from it; whatever RunTivroFourier
// returns is Run's result, handed back through RunMain.
int Run(tivro::Platform& p) {
  auto graphics = tivro::OpenGraphicsWindow(p.console, "TIVROFOURIER");
  tivro::FourierSession session(p.console, p.files, *graphics);
  return tivro::RunTivroFourier(session);
}

}  // namespace

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, Run); }
