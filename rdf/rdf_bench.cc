// Speed of the radial distribution's iteration beside one plain read of
// its kernel, for the grids of a typical analysis (nR = 201 over 2 A at
// 0.01, npts = 261 for k 3-16 at 0.05) and the largest (nR = 1000,
// npts = 1301).  One iteration is timed with one trial: the steps (one pass
// over the kernel) and the two model evaluations before and after the
// regularisation (one pass each), plus the O(nR) smoothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "rdf/rdf_grid.h"
#include "rdf/rdf_iteration.h"
#include "rdf/rdf_kernel.h"

namespace tivro {
namespace {

FitTable Table(double (*f)(double)) {
  FitTable t;
  for (int i = 1; i <= 400; ++i) {
    t.x.push_back(0.05 * i);
    t.y.push_back(f(0.05 * i));
  }
  FinishTable(t);
  return t;
}
double Amp(double k) { return 0.6 * std::exp(-0.02 * (k - 5) * (k - 5)) + 0.1; }
double Pha(double k) { return -2.0 + 0.35 * k - 0.012 * k * k; }

struct Problem {
  FitTable amp = Table(Amp), pha = Table(Pha);
  std::vector<double> k, r, y, w;
  RdfKernel kernel;
  RdfState state;
  Problem(int nr, int npts, int threads) {
    for (int a = 0; a < npts; ++a) k.push_back(3.0 + 13.0 * a / (npts - 1));
    r = RGrid(1.5, 1.5 + 0.01 * (nr - 1), nr);
    KernelInput in;
    in.k = k;
    in.n = 2;
    in.r = r;
    in.amplitude[0] = &amp;
    in.phase[0] = &pha;
    kernel = BuildKernel(in, {}, threads);
    // Data: the model of the default Gaussian start made 30 % larger and
    // 0.02 A wider, so that the first trial from the start succeeds; the
    // start: the default Gaussian.
    std::vector<double> truth(nr);
    const double rc = (r.front() + r.back()) / 2;
    for (int i = 0; i < nr; ++i) truth[i] = 26 * std::exp(-(r[i] - rc) * (r[i] - rc) / (2 * 0.0144));
    y.resize(npts);
    KernelModel(kernel, truth, y);
    for (double R : r) w.push_back(Taper(R, r.front(), r.back()));
    state.g = GaussianStart(r);
    Evaluate(kernel, y, state);
  }
};

// One iteration with one trial: the first iteration from the default
// Gaussian start, with the trial fraction allowed no halving (the
// "trials" counter reads 1).  The state is put back before each iteration
// (a copy of nR + 3 npts doubles).
void BM_Iteration(benchmark::State& st) {
  Problem p(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), static_cast<int>(st.range(2)));
  const RdfState start = p.state;
  int trials = 0, its = 0;
  for (auto _ : st) {
    p.state.g = start.g;
    p.state.chi = start.chi;
    p.state.residual = start.residual;
    p.state.error = start.error;
    trials += RunRdfFit(p.kernel, p.y, p.w, 1, p.state, nullptr, 1.0).trials;
    ++its;
    benchmark::DoNotOptimize(p.state.error);
  }
  st.counters["trials"] = static_cast<double>(trials) / std::max(1, its);
}

// The iterations of a long run, where trials are halved more often.
void BM_LateIteration(benchmark::State& st) {
  Problem p(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), static_cast<int>(st.range(2)));
  RunRdfFit(p.kernel, p.y, p.w, 50, p.state, nullptr);
  int trials = 0, its = 0;
  for (auto _ : st) {
    trials += RunRdfFit(p.kernel, p.y, p.w, 1, p.state, nullptr).trials;
    ++its;
    benchmark::DoNotOptimize(p.state.error);
  }
  st.counters["trials"] = static_cast<double>(trials) / std::max(1, its);
}

void BM_KernelRead(benchmark::State& st) {
  Problem p(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), 1);
  for (auto _ : st) benchmark::DoNotOptimize(KernelRead(p.kernel));
}

void BM_Model(benchmark::State& st) {
  Problem p(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), static_cast<int>(st.range(2)));
  for (auto _ : st) {
    KernelModel(p.kernel, p.state.g, p.state.chi);
    benchmark::DoNotOptimize(p.state.chi.data());
  }
}

void BM_Steps(benchmark::State& st) {
  Problem p(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), static_cast<int>(st.range(2)));
  std::vector<double> d(p.r.size());
  for (auto _ : st) {
    KernelSteps(p.kernel, p.state.residual, d);
    benchmark::DoNotOptimize(d.data());
  }
}

void BM_BuildKernel(benchmark::State& st) {
  for (auto _ : st) {
    Problem p(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), 1);
    benchmark::DoNotOptimize(p.kernel.K.data());
  }
}

#define GRIDS Args({201, 261, 1})->Args({201, 261, 2})->Args({1000, 1301, 1})->Args({1000, 1301, 2})
BENCHMARK(BM_Iteration)->GRIDS;
BENCHMARK(BM_LateIteration)->Args({201, 261, 1})->Args({1000, 1301, 1});
BENCHMARK(BM_Model)->GRIDS;
BENCHMARK(BM_Steps)->GRIDS;
BENCHMARK(BM_KernelRead)->Args({201, 261})->Args({1000, 1301});
BENCHMARK(BM_BuildKernel)->Args({201, 261})->Args({1000, 1301})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivro

BENCHMARK_MAIN();
