// Speed of TIVROGRAPH's heaviest work: redrawing all twenty memories full
// (20 x 100,000 points) on the screen, the same redraw writing the
// PostScript figure, reading a 100,000-line spectrum file, and the
// heaviest operations on a full memory (convolution, smoothing spline,
// integral, derivative, de-noising).
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "plotting/interactive_plot.h"
#include "plotting/op_convolution.h"
#include "plotting/op_derivative.h"
#include "plotting/op_integral.h"
#include "plotting/op_smooth.h"
#include "plotting/slot_files.h"
#include "shared/number_format.h"

namespace tivro::graph {
namespace {

// Twenty damped sines of `points` points each, k from 0 to 20.
void Fill(GraphSession& s, int points) {
  // Memory n gets phase n and offset 0.1 n, so the curves differ. k = 20 i / (points - 1) puts the
  // first point at 0 and the last at exactly 20. Each memory is marked occupied with its default
  // colour, so FullRedraw draws all of them.
  for (int n = 1; n <= kSlots; ++n) {
    std::vector<double> x, y;
    for (int i = 0; i < points; ++i) {
      const double k = 20.0 * i / (points - 1);
      x.push_back(k);
      y.push_back(std::sin(2 * 2.5 * k + n) * std::exp(-0.01 * k * k) + 0.1 * n);
    }
    StorePoints(s.memory[n], x, y);
    s.memory[n].occupied = true;
    s.memory[n].colour = SlotColour(n);
  }
}

// The session and data are built once, outside the timed loop. Each pass uses a fresh sink so the
// text does not pile up. In the screen case the sink is unused and bytes stays 0.
void BM_FullRedraw(benchmark::State& state, bool postscript) {
  CanvasGraphics canvas(LoadGraphicsFonts());
  FakeConsole con;
  VirtualFileSystem fs;
  GraphSession s(con, fs, canvas);
  canvas.Open();
  Fill(s, static_cast<int>(state.range(0)));
  PlotView v;
  v.window = InitialWindow(s.memory);
  std::size_t bytes = 0;
  for (auto _ : state) {
    PsSink ps;
    ps.colour_mode = true;
    FullRedraw(s, v, postscript ? &ps : nullptr);
    bytes = ps.text.size();
    benchmark::DoNotOptimize(bytes);
  }
  // The points counter is 20 memories times the points of each; PS_MB is the size of the last
  // figure written.
  state.counters["points"] = 20.0 * static_cast<double>(state.range(0));
  if (postscript) state.counters["PS_MB"] = static_cast<double>(bytes) / 1e6;
}
// Each redraw runs with 1,000 and with 100,000 points per memory.
BENCHMARK_CAPTURE(BM_FullRedraw, screen, false)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRedraw, postscript, true)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadSpectrumFile(benchmark::State& state) {
  std::string text;
  // The file text is built once: 100,000 lines, each holding y then x, the order kYXFile reads.
  for (int i = 0; i < 100000; ++i) text += FormatReal(std::sin(0.001 * i)) + " " + FormatReal(0.001 * i) + "\n";
  for (auto _ : state) {
    const SlotFileData d = ParseSlotFile(kYXFile, text, "bench.dat");
    benchmark::DoNotOptimize(d.x.data());
  }
  // Bytes processed over all iterations give the reading speed as a byte rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadSpectrumFile)->Unit(benchmark::kMillisecond);

// A damped sine of `points` points over k = 0..20.
Curve Chi(int points) {
  Curve c;
  for (int i = 0; i < points; ++i) {
    const double k = 20.0 * i / (points - 1);
    c.x.push_back(k);
    c.y.push_back(std::sin(2 * 2.5 * k) * std::exp(-0.01 * k * k));
  }
  return c;
}

// kernel 1: Gaussian (window +-3 sigma), 0: Lorentzian (+-236 half widths);
// sigma = 0.1 1/A.
void BM_Convolve(benchmark::State& state, int kernel) {
  // The curve is built outside the loop, so only Convolve is timed.
  const Curve c = Chi(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Convolve(c, kernel, 0.1).value.y.data());
  state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK_CAPTURE(BM_Convolve, gaussian, 1)->Arg(400)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The Lorentzian runs only up to 10,000 points.
BENCHMARK_CAPTURE(BM_Convolve, lorentzian, 0)->Arg(400)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Operation(benchmark::State& state, int which) {
  const Curve c = Chi(static_cast<int>(state.range(0)));
  // Each case passes part of its result to DoNotOptimize, so the call is not dropped.
  for (auto _ : state) {
    switch (which) {
      case 0: benchmark::DoNotOptimize(SmoothValues(c, 0, 10.0).value.data()); break;
      case 1: benchmark::DoNotOptimize(IntegrateCurve(c, 3, 14).value.integral); break;
      case 2: benchmark::DoNotOptimize(FirstDerivative(c).value.y.data()); break;
      default: benchmark::DoNotOptimize(Denoise(c, 3).value.y.data());
    }
  }
  state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK_CAPTURE(BM_Operation, smoothing_spline, 0)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Operation, integral, 1)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Operation, derivative, 2)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Operation, denoise, 3)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivro::graph

// BENCHMARK_MAIN supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
