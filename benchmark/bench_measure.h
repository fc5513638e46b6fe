// Calibration and measurement of the TIVRO Performance Index.
//
// The workload is calibrated so that a timed run lasts about the target
// time, three runs are timed, and the index is 0.2 divided by their mean
// time per point: larger is faster.
#ifndef TIVRO_BENCHMARK_BENCH_MEASURE_H_
#define TIVRO_BENCHMARK_BENCH_MEASURE_H_

#include <functional>
#include <span>

#include "platform/clock.h"

namespace tivro {

struct BenchSettings {
  int sweeps = 10000;               // R, sweeps per timed run
  double target_seconds = 20.0;     // what a calibrated run aims at
  double calibration_limit = 15.0;  // s; a first run longer than this counts
  int max_intervals = 150000;       // N never exceeds this (1..kBenchMaxIntervals)
  int counted_runs = 3;             // runs averaged into the index (>= 1)
};

// One timed run: takes the work arrays A, B and C, reads the clock, runs
// the sweeps over the points 0..n, reads the clock again and releases the
// arrays.  Returns t1 - t0 in seconds (0 or negative when the clock did not
// advance or passed midnight).  `d` is the program's own array D.
// Contract: 1 <= n <= kBenchMaxIntervals, d at least n + 1 long.
double TimedRun(Clock& clock, int n, int sweeps, std::span<double> d);

struct BenchResult {
  double index = 0;      // 0.2 / mean time per point
  int intervals = 0;     // N of the counted runs
  int discarded = 0;     // runs repeated because their time was not positive
};

// The calibration and measurement loop, starting with N = 1.  A run whose
// time per point p = dt/N is not positive is repeated silently.  Until one
// run has counted, a run of at most `calibration_limit` seconds made with
// N below max_intervals calibrates: N = Round(target / p), limited to
// 1..max_intervals, and `mark` gets '.'.  Any other run counts (a run at
// max_intervals counts however short it is) and `mark` gets '*'; after
// `counted_runs` of them the mean p gives the index.
// Contract: settings within the ranges above (checked: kExitDomain).
BenchResult MeasureIndex(const BenchSettings& settings, Clock& clock, std::span<double> d,
                         const std::function<void(char)>& mark);

}  // namespace tivro

#endif  // TIVRO_BENCHMARK_BENCH_MEASURE_H_
