#include "benchmark/bench_measure.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "benchmark/bench_kernel.h"
#include "benchmark/fake_clock.h"
#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

using testing::FakeClock;

constexpr double kIndexTolerance = 1e-9;  // relative

// The real loop runs one sweep per run: the scripted clock decides the
// times, the work stays a few milliseconds even at N = 150,000.
BenchSettings QuickSettings() {
  BenchSettings s;
  s.sweeps = 1;
  return s;
}

struct LoopCase {
  const char* what;
  double start;                 // time of day of the first reading, s
  std::vector<double> runs;     // run lengths the clock shows, s
  BenchSettings settings;
  std::string marks;
  int intervals;
  int discarded;
  double index;
};

std::vector<LoopCase> Cases() {
  BenchSettings ms = QuickSettings();  // the same loop on a millisecond scale
  ms.target_seconds = 0.020;
  ms.calibration_limit = 0.015;
  return {
      {"calibration dots then three stars", 36000, {0.0, 0.01, 0.3, 20.1, 19.9, 20.0}, QuickSettings(),
       "..***", 133333, 1, 0.2 / ((20.1 + 19.9 + 20.0) / 133333 / 3)},
      {"a first run over 15 s counts at once", 36000, {16.5, 17.25, 15.75}, QuickSettings(), "***", 1, 0,
       0.2 / 16.5},
      {"15 s still calibrates; after a count short runs count", 36000, {15.0, 15.01, 15.0, 0.5},
       QuickSettings(), ".***", 1, 0, 0.2 / ((15.01 + 15.0 + 0.5) / 3)},
      {"p = 0.0005 three times gives 400", 36000, {0.0005, 20, 20, 20}, QuickSettings(), ".***", 40000, 0,
       400.0},
      {"a run over midnight and zero-time runs are repeated silently", 86399.9,
       {0.25, 0.0, 0.0, 0.0005, 20, 20, 20}, QuickSettings(), ".***", 40000, 3, 400.0},
      {"N limited to 150000", 36000, {0.01, 1e-5, 20, 20, 20}, QuickSettings(), "..***", 150000, 0,
       0.2 / (20.0 / 150000)},
      // A machine that runs 150,000 points in 10 s: without this rule the
      // runs at the limit would calibrate again and again.
      {"short runs at the limit count", 36000, {2e-5, 10.25, 9.75, 10.0}, QuickSettings(), ".***", 150000,
       0, 0.2 / (10.0 / 150000)},
      {"settings on a millisecond scale", 36000, {0.001, 0.0205, 0.0195, 0.020}, ms, ".***", 20, 0,
       0.2 / (0.020 / 20)},
  };
}

TEST(BenchLoop, CalibrationAndCountedRuns) {
  std::vector<double> d(kBenchPoints);
  for (const LoopCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    FakeClock clock(c.runs, c.start);
    std::string marks;
    const BenchResult r = MeasureIndex(c.settings, clock, d, [&marks](char m) { marks += m; });
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(r.intervals, c.intervals);
    EXPECT_EQ(r.discarded, c.discarded);
    EXPECT_NEAR(r.index, c.index, kIndexTolerance * c.index);
    if (c.index == 400.0) {
      EXPECT_EQ(FormatFixed(r.index, 7, 1), "  400.0");  // as the result line shows it
    }
    EXPECT_FALSE(clock.overrun());
    EXPECT_EQ(clock.runs_used(), c.runs.size());
  }
}

TEST(BenchLoop, TimedRunDoesTheSweepsBetweenTwoReadings) {
  std::vector<double> d(kBenchPoints, -7.0);
  FakeClock clock({2.385});
  EXPECT_NEAR(TimedRun(clock, 4, 2, d), 2.385, 1e-9);
  EXPECT_NE(d[4], -7.0);
  EXPECT_EQ(d[5], -7.0);
}

TEST(BenchLoop, SettingsOutOfRangeAreRefused) {
  std::vector<double> d(kBenchPoints);
  BenchSettings too_many = QuickSettings();
  too_many.max_intervals = kBenchMaxIntervals + 1;
  BenchSettings no_runs = QuickSettings();
  no_runs.counted_runs = 0;
  for (const BenchSettings& s : {too_many, no_runs}) {
    FakeClock clock({20, 20, 20});
    const auto exit = testing::CatchExit([&] { MeasureIndex(s, clock, d, [](char) {}); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitDomain);
  }
}

}  // namespace
}  // namespace tivro
