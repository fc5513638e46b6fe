// tivrobatch-worker: processes chunks of spectra for the tivrobatch script.
#include <string>
#include <vector>

#include "batch/worker_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tivro::WorkerMain(args);
}
