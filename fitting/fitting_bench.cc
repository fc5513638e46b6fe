// Speed of the fit on xraylarch's Cu chi(k) (testdata/make_larch_cu.py)
// with tivropath's tables: one iteration and a whole fit of the first
// shell (4 free parameters) and of the first four FEFF paths (16 free
// parameters), k 3..16 at 0.05 (261 points), n = 2; and the whole
// TIVROSHELL process on the first shell, answers piped in.
#include <benchmark/benchmark.h>

#include <string>

#include "fitting/fit_engine.h"
#include "fitting/fit_model.h"
#include "fitting/fit_params.h"
#include "fitting/fit_test_fixture.h"
#include "platform/file_system.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro {
namespace {

using testing::SourcePath;

struct Quiet : FitObserver {
  void Started(int, double) override {}
  void Finished(double) override {}
};

std::string Data(const std::string& name) { return SourcePath("fitting/testdata/" + name); }

testing::ParamDraft Draft(int shells) {
  testing::ParamDraft f;
  f.max_iterations = 400;
  f.line3 = "3.0 16.0 0.05 2 2 0";
  const double reff[4] = {2.5478, 3.6032, 3.8218, 4.3494};
  const char* paths[4] = {"cu01", "0002", "0003", "0004"};
  f.amplitude_line = f.phase_line = "";
  for (int j = 0; j < shells; ++j) {
    testing::ShellRows s = testing::FixedShell(0, 0, 0, 0);
    const double degeneracy[4] = {12, 6, 48, 48};
    s[0] = {0.8 * degeneracy[j], 0, 100, 1e-6};
    s[1] = {reff[j], reff[j] - 0.2, reff[j] + 0.2, 1e-7};
    s[2] = {0.005, 0, 0.03, 1e-8};
    s[3] = {0, -15, 15, 1e-6};
    f.shells.push_back(s);
    f.amplitude_line += Data(std::string("amp") + paths[j] + ".dat") + " ";
    f.phase_line += Data(std::string("pha") + paths[j] + ".dat") + " ";
  }
  f.spectrum = Data(shells == 1 ? "larch_cu1.chi" : "larch_cu4.chi");
  return f;
}

struct Loaded {
  FitParameterFile file;
  ShellModel model;
};

Loaded Load(int shells) {
  RealFileSystem fs;
  Loaded l;
  if (!ParseFitParameters(testing::ParamFileText(Draft(shells)), "bench.par", l.file).ok()) std::abort();
  if (!LoadShellModel(fs, l.file, l.model).ok()) std::abort();
  return l;
}

void BM_Iteration(benchmark::State& state) {
  const Loaded l = Load(static_cast<int>(state.range(0)));
  const FitState start = InitialState(l.file, l.model);
  Quiet quiet;
  for (auto _ : state) {
    FitState st = start;
    benchmark::DoNotOptimize(RunFit(l.model, st, 1, quiet).error);
  }
}
BENCHMARK(BM_Iteration)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_WholeFit(benchmark::State& state) {
  const Loaded l = Load(static_cast<int>(state.range(0)));
  const FitState start = InitialState(l.file, l.model);
  Quiet quiet;
  int iterations = 0;
  for (auto _ : state) {
    FitState st = start;
    iterations = RunFit(l.model, st, 400, quiet).iterations;
  }
  state.counters["iterations"] = iterations;
}
BENCHMARK(BM_WholeFit)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Reading the parameter file and the tables, and the fit, as the program does.
void BM_LoadAndFit(benchmark::State& state) {
  Quiet quiet;
  for (auto _ : state) {
    const Loaded l = Load(1);
    FitState st = InitialState(l.file, l.model);
    benchmark::DoNotOptimize(RunFit(l.model, st, 400, quiet).error);
  }
}
BENCHMARK(BM_LoadAndFit)->Unit(benchmark::kMillisecond);

void BM_WholeProcess(benchmark::State& state) {
  testing::TempDir dir;
  dir.Write("cu.par", testing::ParamFileText(Draft(1)));
  for (auto _ : state) {
    const testing::RunResult r =
        testing::RunProgram(testing::ProgramPath("tivroshell"), {}, "cu.par\n1.1\nN\nY\n", dir.path());
    if (r.exit_code != 0) state.SkipWithError("tivroshell failed");
  }
}
BENCHMARK(BM_WholeProcess)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivro

BENCHMARK_MAIN();
