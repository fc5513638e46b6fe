// Speed of a whole batch extraction inside the process: the answer file and
// the Cu foil spectrum (ifeffit's cu.xmu, 612 points, columns swapped) in a
// file system held in memory, then the reading, the five steps and the four
// files, as `tivroextract run.dat` does them.  What this leaves out of a real
// batch run is the process start and the disk; extraction/batch_throughput.sh
// times those too.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "extraction/tivroextract.h"
#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "shared/number_format.h"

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

void BM_BatchExtraction(benchmark::State& state) {
  const std::string spectrum = SwappedCuXmu();
  if (spectrum.empty()) {
    state.SkipWithError("cu.xmu missing (Debian package ifeffit-doc)");
    return;
  }
  const std::string answers = "cu.txt\n8900\n8982.61\n9000\n10000\n3\n0\n16\n2\n2\n6000\n2\ncu.chi\n";
  for (auto _ : state) {
    VirtualFileSystem fs;
    fs.Add("cu.txt", spectrum);
    fs.Add("run.dat", answers);
    FakeConsole con;
    CanvasGraphics g(nullptr);
    ExtractSession s(con, fs, g, ModeFromArguments(fs, {"run.dat"}));
    benchmark::DoNotOptimize(RunTivroExtract(s));
  }
  state.counters["spectra/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchExtraction)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivro

BENCHMARK_MAIN();
