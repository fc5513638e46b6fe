// Speed of a whole batch run of TIVROEDGE inside the process: the answer
// file and the Cu foil spectrum (ifeffit's cu.xmu, 612 points, columns
// swapped) in a file system held in memory, then the reading, the five
// steps and the three files on a grid of 1,000 points, as
// `tivroedge run.dat` does them.  The process start and the disk are left
// out here; xanes/batch_throughput.sh times those too.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "shared/number_format.h"
#include "xanes/tivroedge.h"

namespace tivro {
namespace {

std::string SwappedCuXmu() {
  std::ifstream in("/usr/share/doc/ifeffit/examples/data/cu.xmu");
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    double e = 0, mu = 0;
    std::istringstream(line) >> e >> mu;
    text += FormatReal(mu) + " " + FormatReal(e) + "\n";
  }
  return text;
}

void BM_BatchEdge(benchmark::State& state) {
  const std::string spectrum = SwappedCuXmu();
  if (spectrum.empty()) {
    state.SkipWithError("cu.xmu missing (Debian package ifeffit-doc)");
    return;
  }
  const std::string answers = "cu.txt\n8900\n8977.35\n8990\n3\n8950\n9150\n1000\nx.txt\nd1.txt\nd2.txt\n";
  for (auto _ : state) {
    VirtualFileSystem fs;
    fs.Add("cu.txt", spectrum);
    fs.Add("run.dat", answers);
    FakeConsole con;
    CanvasGraphics g(nullptr);
    EdgeSession s(con, fs, g, EdgeModeFromArguments(fs, {"run.dat"}));
    benchmark::DoNotOptimize(RunTivroEdge(s));
  }
  state.counters["spectra/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchEdge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivro

BENCHMARK_MAIN();
