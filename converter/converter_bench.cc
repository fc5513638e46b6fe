// Speed of reading raw files at the capacity: 100,000 records of a GILDA
// file (4 numbers, ln(I0/I)), of a BM29 multi-detector file (27 numbers,
// errors caught) and of PWA "angle,I0,I" lines.
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>

#include "converter/conversion.h"
#include "converter/pwa.h"

namespace tivro {
namespace {

// Builds `points` lines of m numbers each: a rising first number (8.000, 8.001, ...) followed by
// m-1 positive decaying values that repeat every 977 lines, so each quotient of two of them is
// positive and its logarithm is defined.
std::string Columns(int points, int m) {
  std::string text;
  for (int i = 0; i < points; ++i) {
    text += std::to_string(8.0 + 0.001 * i);
    for (int k = 2; k <= m; ++k) text += " " + std::to_string(150000.0 * std::exp(-0.001 * (i % 977) * k));
    text += "\n";
  }
  return text;
}

void BM_Records(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  // A non-zero second argument picks kCaught, so {4, 0} runs the fatal path and {27, 1} the caught
  // one.
  const RecordErrors errors = state.range(1) != 0 ? RecordErrors::kCaught : RecordErrors::kFatal;
  // The text is built once, outside the timed loop.
  const std::string text = Columns(kConvertCapacity, m);
  for (auto _ : state) {
    RecordReader in(text, "bench");
    Series s(1);
    ReadStats stats;
    ReadRecords(in, m, errors, [](const Rec& r, double& e, std::vector<double>& y) {
      e = 1000.0 * r(1);
      return LogRatio(r(2), r(3), y[0]);
    }, s, stats);
    // DoNotOptimize keeps the series' data from being optimised away.
    benchmark::DoNotOptimize(s.e.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(state.iterations() * kConvertCapacity);
}
BENCHMARK(BM_Records)->Args({4, 0})->Args({27, 1})->Unit(benchmark::kMillisecond);

void BM_PwaLines(benchmark::State& state) {
  std::string text = "\"@@@\"\n";
  for (int i = 0; i < kConvertCapacity; ++i) {
    // Each line is "angle,I0,I" made of repeating integers; kConvertCapacity such lines follow the
    // quoted first line.
    text += std::to_string(12000 + i % 3000) + "," + std::to_string(150000 + i % 7) + "," + std::to_string(55000 + i % 11) + "\n";
  }
  for (auto _ : state) {
    PwaData d = ReadPwaData(text, 1, 6.271);
    benchmark::DoNotOptimize(d.s.e.data());
  }
  state.SetItemsProcessed(state.iterations() * kConvertCapacity);
}
BENCHMARK(BM_PwaLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivro

BENCHMARK_MAIN();
