// The timed work of the benchmark: the kind of floating-point work the
// suite does (trigonometric functions, exponentials, square roots and
// divisions over arrays of doubles).
#ifndef TIVRO_BENCHMARK_BENCH_KERNEL_H_
#define TIVRO_BENCHMARK_BENCH_KERNEL_H_

#include <span>

namespace tivro {

// The largest number of intervals N a sweep may have; the work arrays hold
// the N + 1 points 0..N.
constexpr int kBenchMaxIntervals = 150000;
constexpr int kBenchPoints = kBenchMaxIntervals + 1;

// Runs `sweeps` sweeps over the points i = 0..n and returns the sum of
// -D_i over all of them.  Per point: x = i/n, phi = 2 pi x + 0.1,
// v = -1/phi, A_i = cos phi, B_i = sin phi, C_i = exp v,
// D_i = -1/sqrt(A_i^2 + B_i^2) + C_i, sum = sum - D_i.
// Every point stores into all four arrays in every sweep; the compiler is
// kept from dropping or merging those stores, so the work done is exactly
// the work stated whatever the optimiser.
// Contract: n >= 1, sweeps >= 0, every array at least n + 1 long (checked:
// otherwise the program ends with kExitDomain).
double RunSweeps(int n, int sweeps, std::span<double> a, std::span<double> b,
                 std::span<double> c, std::span<double> d);

}  // namespace tivro

#endif  // TIVRO_BENCHMARK_BENCH_KERNEL_H_
