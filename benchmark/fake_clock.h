// A clock for the benchmark's tests: each timed run reads it twice, and
// the second reading is the first plus the next scripted run length, on
// a 24-hour clock, so a run can pass midnight.
#ifndef TIVRO_BENCHMARK_FAKE_CLOCK_H_
#define TIVRO_BENCHMARK_FAKE_CLOCK_H_

#include <cmath>
#include <vector>

#include "platform/clock.h"

namespace tivro::testing {

class FakeClock : public Clock {
 public:
  explicit FakeClock(std::vector<double> run_seconds, double start = 36000.0)
      : runs_(std::move(run_seconds)), now_(start) {}

  double TimeOfDay() override {
    if (readings_++ % 2 == 0) return now_;
    double run = 20.0;  // past the script: a run that counts, so the loop ends
    if (next_ < runs_.size()) {
      run = runs_[next_++];
    } else {
      overrun_ = true;
    }
    const double end = std::fmod(now_ + run, 86400.0);
    now_ = std::fmod(end + 1.0, 86400.0);  // a second between runs
    return end;
  }

  // Whether the loop asked for more runs than scripted.
  bool overrun() const { return overrun_; }
  std::size_t runs_used() const { return next_; }

 private:
  std::vector<double> runs_;
  double now_;
  std::size_t next_ = 0;
  long readings_ = 0;
  bool overrun_ = false;
};

}  // namespace tivro::testing

#endif  // TIVRO_BENCHMARK_FAKE_CLOCK_H_
