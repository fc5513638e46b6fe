// The inner loop of both Fourier quadratures: for output abscissae y_m,
//   Re_m = sum_j (u_j*cos a_j - s*v_j*sin a_j),
//   Im_m = sum_j (s*u_j*sin a_j + v_j*cos a_j),   a_j = 2*x_j*y_m,
// where u = w*B and v = w*C carry the quadrature weights w.  N*M sines and
// cosines dominate the cost of every transform of the suite.
//
// Three builds of the same source: a portable one for any x86-64 processor,
// one for processors with AVX2 and FMA, and one with 512-bit vectors
// (AVX-512 F, DQ and VL), chosen at run time.  Only the fused multiply-adds
// of the vector builds change the rounding.  Each output
// value is computed by one fixed instruction sequence of the chosen build, so
// the result does not depend on how output points are shared among threads.
// Asking for a build this processor lacks ends the program (kExitDomain).
#ifndef TIVRO_FOURIER_FOURIER_KERNEL_H_
#define TIVRO_FOURIER_FOURIER_KERNEL_H_

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tivro {

// Which build of the kernel runs: the fastest this processor supports, or a
// named one (the portable build is the reference the others are tested
// against).
enum class KernelPath { kBest, kAvx512, kAvx2, kPortable };

// Whether this processor can run the build (kBest and kPortable: always).
bool KernelPathAvailable(KernelPath path);

// "AVX-512", "AVX2+FMA" or "portable": the build that `path` runs here.
std::string_view KernelPathName(KernelPath path);

// The terms of one transform, padded with zero terms to a whole number of
// lanes (a zero term adds exactly 0).
struct FourierTerms {
  int sign = 1;                   // s, +1 or -1
  std::vector<double> twice_x;    // 2*x_j
  std::vector<double> u, v;       // w_j*B_j, w_j*C_j
  std::vector<double> su, sv;     // s*u_j, s*v_j
  double max_twice_x = 0.0;       // max_j |2*x_j|
};

// Contract: x, b, c and weights of equal length, sign +1 or -1 (checked by
// the callers in fourier_quadrature.cc).
FourierTerms MakeFourierTerms(int sign, std::span<const double> x, std::span<const double> b,
                              std::span<const double> c, std::span<const double> weights);

// The sums above (without any constant factor) for every y_m, written to
// re[m] and im[m]; re and im have the length of y.
void FourierSums(const FourierTerms& terms, std::span<const double> y, std::span<double> re,
                 std::span<double> im, KernelPath path);

// The sine and cosine the kernel uses, one argument at a time (for tests):
// Cody-Waite reduction by pi/2 and the minimax polynomials of Cephes on
// [-pi/4, pi/4]; an absolute error of a few 1e-16 for |a| up to
// kFastAngleLimit; beyond it the kernel uses the library's sin and cos.
inline constexpr double kFastAngleLimit = 1.0e6;
void KernelSinCos(double a, double* s, double* c, KernelPath path);

}  // namespace tivro

#endif  // TIVRO_FOURIER_FOURIER_KERNEL_H_
