#include "benchmark/bench_measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "benchmark/bench_kernel.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/numerics.h"

namespace tivro {

double TimedRun(Clock& clock, int n, int sweeps, std::span<double> d) {
  std::vector<double> a(kBenchPoints), b(kBenchPoints), c(kBenchPoints);
  const double t0 = clock.TimeOfDay();
  const double sum = RunSweeps(n, sweeps, a, b, c, d);
  const double t1 = clock.TimeOfDay();
  // The sum is the result of the work: a volatile store keeps the work
  // from being optimised away.
  volatile double result = sum;
  (void)result;
  return t1 - t0;
}

BenchResult MeasureIndex(const BenchSettings& settings, Clock& clock, std::span<double> d,
                         const std::function<void(char)>& mark) {
  if (settings.sweeps < 0 || settings.max_intervals < 1 ||
      settings.max_intervals > kBenchMaxIntervals || settings.counted_runs < 1 ||
      !(settings.target_seconds > 0)) {
    Terminate(kExitDomain, "MeasureIndex: benchmark settings out of range");
  }
  BenchResult result;
  int n = 1;
  int counted = 0;
  double total = 0;
  while (counted < settings.counted_runs) {
    const double dt = TimedRun(clock, n, settings.sweeps, d);
    const double p = dt / n;
    if (!(p > 0)) {
      ++result.discarded;
      continue;
    }
    // A short run at the limit counts: calibrating again would give the
    // same N (dt <= 15 s there means Round(20/p) > the limit), so on a
    // machine fast enough to run all the points in under 15 s the loop
    // would print dots for ever.
    if (counted == 0 && std::fabs(dt) <= settings.calibration_limit &&
        n < settings.max_intervals) {
      n = std::clamp(Round(settings.target_seconds / p), 1, settings.max_intervals);
      mark('.');
      continue;
    }
    ++counted;
    total += p;
    mark('*');
  }
  result.intervals = n;
  result.index = 0.2 / (total / settings.counted_runs);
  return result;
}

}  // namespace tivro
