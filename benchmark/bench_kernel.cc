#include "benchmark/bench_kernel.h"

#include <cmath>
#include <string>

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// An empty statement the compiler must assume reads and writes all memory:
// the stores of a sweep are all made before the next sweep starts, and none
// is dropped because the next sweep overwrites it with the same value.
inline void StoresAreObserved() { __asm__ __volatile__("" : : : "memory"); }

}  // namespace

double RunSweeps(int n, int sweeps, std::span<double> a, std::span<double> b,
                 std::span<double> c, std::span<double> d) {
  const std::size_t points = static_cast<std::size_t>(n) + 1;
  if (n < 1 || sweeps < 0 || a.size() < points || b.size() < points || c.size() < points ||
      d.size() < points) {
    Terminate(kExitDomain, "RunSweeps: " + std::to_string(n) +
                               " intervals do not fit the work arrays, or no interval at all");
  }
  double* const pa = a.data();
  double* const pb = b.data();
  double* const pc = c.data();
  double* const pd = d.data();
  // x = i/N is taken as i * (1/N): the reciprocal once per sweep leaves the
  // two divisions per point that make the stated work (v and D).
  double sum = 0.0;
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    const double step = 1.0 / n;
    for (int i = 0; i <= n; ++i) {
      const double phi = kTwoPi * (i * step) + 0.1;
      const double v = -1.0 / phi;
      pa[i] = std::cos(phi);
      pb[i] = std::sin(phi);
      pc[i] = std::exp(v);
      pd[i] = -1.0 / std::sqrt(pa[i] * pa[i] + pb[i] * pb[i]) + pc[i];
      sum -= pd[i];
    }
    StoresAreObserved();
  }
  return sum;
}

}  // namespace tivro
