// Speed of the Fourier quadratures on the grids of a typical analysis:
// N = 261 points of k from 3 to 16 1/Angstrom at 0.05, M = 301 points of R
// from 0 to 6 Angstrom at 0.02.  BM_SinCosLoop is the same count of plain
// scalar sine and cosine calls, the cost of the term-by-term formula's
// trigonometry alone.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "fourier/fourier_quadrature.h"

namespace tivro {
namespace {

struct BenchData {
  std::vector<double> k, b, c, r;
};

// A one-shell EXAFS signal weighted by k^2, with a phase-corrected
// imaginary part, on the grids above (or any N, M of the same ranges).
BenchData MakeData(int n, int m) {
  BenchData d;
  for (int j = 0; j < n; ++j) {
    const double k = 3.0 + 13.0 * j / (n - 1);
    const double amplitude = k * k * std::exp(-0.01 * k * k) / k;
    d.k.push_back(k);
    d.b.push_back(amplitude * std::sin(2.0 * 2.385 * k + 0.4));
    d.c.push_back(-amplitude * std::sin(0.3 * k));
  }
  for (int i = 0; i < m; ++i) d.r.push_back(6.0 * i / (m - 1));
  return d;
}

void BM_FourierSpline(benchmark::State& state) {
  const BenchData d = MakeData(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    FourierResult f = FourierSpline(-1, d.k, d.b, d.c, d.r);
    benchmark::DoNotOptimize(f.re.data());
  }
}
BENCHMARK(BM_FourierSpline)->Args({261, 301})->Unit(benchmark::kMicrosecond);

void BM_FourierTrapezoid(benchmark::State& state) {
  const BenchData d = MakeData(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    FourierResult f = FourierTrapezoid(-1, d.k, d.b, d.c, d.r);
    benchmark::DoNotOptimize(f.re.data());
  }
}
BENCHMARK(BM_FourierTrapezoid)->Args({261, 301})->Unit(benchmark::kMicrosecond);

void BM_SinCosLoop(benchmark::State& state) {
  const BenchData d = MakeData(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    double sum = 0.0;
    for (const double r : d.r) {
      for (const double k : d.k) {
        const double a = 2.0 * k * r;
        sum += std::sin(a) + std::cos(a);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SinCosLoop)->Args({261, 301})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivro

BENCHMARK_MAIN();
