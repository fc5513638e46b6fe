/*
 * Implements both quadratures as one pipeline: check the arguments, compute weights for the grid
 * (trapezoid or spline integral), fold them with B, C and the sign into kernel terms, then let
 * threads claim chunks of output points from a shared atomic counter and scale the finished sums
 * by sqrt(2/pi). RealSignalTransform feeds a windowed real signal through the trapezoid path and
 * applies its factor a afterwards; Modulus reduces any result to magnitudes.
 */
#include "fourier/fourier_quadrature.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>

#include "fourier/quadrature_weights.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

// sqrt(2/pi).
const double kNorm = std::sqrt(2.0 / std::numbers::pi);

// Output points a thread claims at a time: a few microseconds of work.
constexpr std::size_t kChunk = 8;

// Each failed test overwrites what, so only the last failure is reported; the order of x is not
// checked here.
void CheckArguments(const char* routine, int sign, std::span<const double> x,
                    std::span<const double> b, std::span<const double> c,
                    const QuadratureOptions& options) {
  std::string what;
  if (sign != 1 && sign != -1) what = "the sign must be +1 or -1";
  if (b.size() != x.size() || c.size() != x.size()) what = "x, B and C must have equal lengths";
  if (options.threads < 1) what = "at least one thread is needed";
  if (!what.empty()) Terminate(kExitDomain, std::string(routine) + ": " + what);
}

// Runs the kernel over the output points, in contiguous chunks that the
// threads claim in turn: a thread that the system does not run at once
// leaves its share to the others instead of delaying the result.  Each
// output value is computed alone by the same instructions, so which thread
// computes it does not change one bit.
FourierResult RunKernel(const FourierTerms& terms, std::span<const double> y,
                        const QuadratureOptions& options) {
  FourierResult result;
  result.re.assign(y.size(), 0.0);
  result.im.assign(y.size(), 0.0);
  // This counts padded terms: 261 k points pad to 264.
  const double work = static_cast<double>(terms.twice_x.size()) * static_cast<double>(y.size());
  std::size_t threads = static_cast<std::size_t>(options.threads);
  if (options.min_terms_per_thread > 0.0) {
    // With the defaults, 264 x 301 = 79464 terms divided by 2e5 truncates to 0, so the + 1 leaves
    // exactly one thread.
    threads = std::min(threads, static_cast<std::size_t>(work / options.min_terms_per_thread) + 1);
  }
  // No more threads than chunks: 301 points give 38 chunks, and an empty y gives 0, where the
  // calling thread's run still returns at once.
  threads = std::min(threads, (y.size() + kChunk - 1) / kChunk);
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (;;) {
      // fetch_add gives each claim a distinct start; a start past the end stops that thread, and
      // count trims the last chunk, e.g. 5 points from 296 for 301.
      const std::size_t begin = next.fetch_add(kChunk);
      if (begin >= y.size()) return;
      const std::size_t count = std::min(kChunk, y.size() - begin);
      FourierSums(terms, y.subspan(begin, count), std::span(result.re).subspan(begin, count),
                  std::span(result.im).subspan(begin, count), options.path);
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  // The calling thread works too, so threads = 1 starts no helper.
  run();
  for (std::thread& helper : helpers) helper.join();
  // Scaling waits for the joins, since every sum must be written before it is multiplied.
  for (std::size_t m = 0; m < y.size(); ++m) {
    result.re[m] *= kNorm;
    result.im[m] *= kNorm;
  }
  return result;
}

FourierResult Transform(const std::vector<double>& weights, int sign, std::span<const double> x,
                        std::span<const double> b, std::span<const double> c,
                        std::span<const double> y, const QuadratureOptions& options) {
  return RunKernel(MakeFourierTerms(sign, x, b, c, weights), y, options);
}

}  // namespace

FourierResult FourierTrapezoid(int sign, std::span<const double> x, std::span<const double> b,
                               std::span<const double> c, std::span<const double> y,
                               const QuadratureOptions& options) {
  CheckArguments("FourierTrapezoid", sign, x, b, c, options);
  return Transform(TrapezoidWeights(x), sign, x, b, c, y, options);
}

FourierResult FourierSpline(int sign, std::span<const double> x, std::span<const double> b,
                            std::span<const double> c, std::span<const double> y,
                            const QuadratureOptions& options) {
  CheckArguments("FourierSpline", sign, x, b, c, options);
  // Trapezoid and spline differ only in the weights handed to the same kernel.
  return Transform(SplineIntegralWeights(x), sign, x, b, c, y, options);
}

FourierResult RealSignalTransform(int a, std::span<const double> k, std::span<const double> f,
                                  std::span<const double> w, std::span<const double> r,
                                  const QuadratureOptions& options) {
  if (f.size() != k.size() || w.size() != k.size()) {
    Terminate(kExitDomain, "RealSignalTransform: k, f and w must have equal lengths");
  }
  std::vector<double> windowed(k.size());
  for (std::size_t i = 0; i < k.size(); ++i) windowed[i] = f[i] * w[i];
  const std::vector<double> zero(k.size(), 0.0);
  // B is f*w and C is zero with sign +1, giving the cosine integral in Re and the sine integral in
  // Im; multiplying by a then sets the overall factor.
  FourierResult result = FourierTrapezoid(+1, k, windowed, zero, r, options);
  for (std::size_t m = 0; m < r.size(); ++m) {
    result.re[m] *= a;
    result.im[m] *= a;
  }
  return result;
}

std::vector<double> Modulus(const FourierResult& transform) {
  // The result has the length of re; im is read at the same indices.
  std::vector<double> modulus(transform.re.size());
  for (std::size_t m = 0; m < modulus.size(); ++m) {
    modulus[m] = std::sqrt(transform.re[m] * transform.re[m] + transform.im[m] * transform.im[m]);
  }
  return modulus;
}

}  // namespace tivro
