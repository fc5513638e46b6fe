// TIVRODIST: model-independent radial distribution from EXAFS.
#include "platform/graphics_window.h"
#include "platform/program_main.h"
#include "rdf/tivrodist.h"

namespace {

// Opens a graphics window titled TIVRODIST and runs the program with the console, the files and
// that window; its result is the exit code.
int Run(tivro::Platform& p) {
  auto graphics = tivro::OpenGraphicsWindow(p.console, "TIVRODIST");
  return tivro::RunTivroDist(p.console, p.files, *graphics);
}

}  // namespace

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, Run); }
