#include "fourier/fourier_kernel.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

// Output sums are kept in this many independent lanes, added in a fixed
// order at the end: one order for both builds and every thread.
constexpr std::size_t kLanes = 8;

constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 = kPio2Hi + kPio2Lo; kPio2Hi has 33 significant bits, so q*kPio2Hi is
// exact for |q| < 2^20 and a - q*kPio2Hi is exact near a multiple of pi/2.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
// 1.5*2^52: adding it rounds |t| < 2^51 to the nearest integer, which then
// sits in the low bits of the sum.
constexpr double kRoundMagic = 6755399441055744.0;

// Cephes sin.c: sin r = r + r*z*S(z), cos r = 1 - z/2 + z^2*C(z), z = r^2,
// for |r| <= pi/4; peak relative error 2.2e-16.
constexpr double kS0 = 1.58962301576546568060e-10, kS1 = -2.50507477628578072866e-8,
                 kS2 = 2.75573136213857245213e-6, kS3 = -1.98412698295895385996e-4,
                 kS4 = 8.33333333332211858878e-3, kS5 = -1.66666666666666307295e-1;
constexpr double kC0 = -1.13585365213876817300e-11, kC1 = 2.08757008419747316778e-9,
                 kC2 = -2.75573141792967388112e-7, kC3 = 2.48015872888517045348e-5,
                 kC4 = -1.38888888888730564116e-3, kC5 = 4.16666666666665929218e-2;

template <bool kFma>
[[gnu::always_inline]] inline double Mad(double a, double b, double c) {
  if constexpr (kFma) {
    return std::fma(a, b, c);
  } else {
    return a * b + c;
  }
}

template <bool kFma>
[[gnu::always_inline]] inline void SinCos(double a, double* s, double* c) {
  const double shifted = Mad<kFma>(a, kTwoOverPi, kRoundMagic);
  const std::uint64_t quadrant = std::bit_cast<std::uint64_t>(shifted);
  const double q = shifted - kRoundMagic;
  const double r = Mad<kFma>(-q, kPio2Lo, Mad<kFma>(-q, kPio2Hi, a));
  const double z = r * r;
  const double ps = Mad<kFma>(
      r * z,
      Mad<kFma>(Mad<kFma>(Mad<kFma>(Mad<kFma>(Mad<kFma>(kS0, z, kS1), z, kS2), z, kS3), z, kS4),
                z, kS5),
      r);
  const double pc = Mad<kFma>(
      z * z,
      Mad<kFma>(Mad<kFma>(Mad<kFma>(Mad<kFma>(Mad<kFma>(kC0, z, kC1), z, kC2), z, kC3), z, kC4),
                z, kC5),
      1.0 - 0.5 * z);
  // a = q*pi/2 + r: odd quadrants swap sine and cosine; the sine is negative
  // in quadrants 2 and 3, the cosine in quadrants 1 and 2.
  const bool swap = (quadrant & 1) != 0;
  const double sn = swap ? pc : ps;
  const double cs = swap ? ps : pc;
  *s = std::bit_cast<double>(std::bit_cast<std::uint64_t>(sn) ^ ((quadrant & 2) << 62));
  *c = std::bit_cast<double>(std::bit_cast<std::uint64_t>(cs) ^ (((quadrant + 1) & 2) << 62));
}

// Sums with the library's sine and cosine, for angles beyond the reduction's
// exact range.
void LibrarySums(const FourierTerms& t, double y, double* re, double* im) {
  double sum_re = 0.0, sum_im = 0.0;
  for (std::size_t j = 0; j < t.twice_x.size(); ++j) {
    const double a = t.twice_x[j] * y;
    const double s = std::sin(a), c = std::cos(a);
    sum_re += t.u[j] * c - t.sv[j] * s;
    sum_im += t.su[j] * s + t.v[j] * c;
  }
  *re = sum_re;
  *im = sum_im;
}

template <bool kFma>
[[gnu::always_inline]] inline void SumsBody(const FourierTerms& t, std::span<const double> y,
                                            std::span<double> re, std::span<double> im) {
  const double* tx = t.twice_x.data();
  const double* u = t.u.data();
  const double* v = t.v.data();
  const double* su = t.su.data();
  const double* sv = t.sv.data();
  const std::size_t n = t.twice_x.size();
  for (std::size_t m = 0; m < y.size(); ++m) {
    const double ym = y[m];
    if (!(std::fabs(ym) * t.max_twice_x <= kFastAngleLimit)) {
      LibrarySums(t, ym, &re[m], &im[m]);
      continue;
    }
    alignas(64) double lane_re[kLanes] = {};
    alignas(64) double lane_im[kLanes] = {};
    for (std::size_t j0 = 0; j0 < n; j0 += kLanes) {
#pragma omp simd
      for (std::size_t l = 0; l < kLanes; ++l) {
        const std::size_t j = j0 + l;
        double s, c;
        SinCos<kFma>(tx[j] * ym, &s, &c);
        lane_re[l] = Mad<kFma>(u[j], c, Mad<kFma>(-sv[j], s, lane_re[l]));
        lane_im[l] = Mad<kFma>(v[j], c, Mad<kFma>(su[j], s, lane_im[l]));
      }
    }
    double sum_re = 0.0, sum_im = 0.0;
    for (std::size_t l = 0; l < kLanes; ++l) {
      sum_re += lane_re[l];
      sum_im += lane_im[l];
    }
    re[m] = sum_re;
    im[m] = sum_im;
  }
}

void SumsPortable(const FourierTerms& t, std::span<const double> y, std::span<double> re,
                  std::span<double> im) {
  SumsBody<false>(t, y, re, im);
}

[[gnu::target("avx2,fma")]] void SumsAvx2(const FourierTerms& t, std::span<const double> y,
                                          std::span<double> re, std::span<double> im) {
  SumsBody<true>(t, y, re, im);
}

// 512-bit vectors hold the 8 lanes at once; both compilers otherwise
// prefer 256-bit vectors on these processors.
#if defined(__clang__)
#define TIVRO_AVX512_WIDE gnu::target("avx512f,avx512dq,avx512vl"), clang::min_vector_width(512)
#else
#define TIVRO_AVX512_WIDE gnu::target("avx512f,avx512dq,avx512vl,prefer-vector-width=512")
#endif

[[TIVRO_AVX512_WIDE]] void SumsAvx512(
    const FourierTerms& t, std::span<const double> y, std::span<double> re,
    std::span<double> im) {
  SumsBody<true>(t, y, re, im);
}

[[gnu::target("avx2,fma")]] void SinCosAvx2(double a, double* s, double* c) {
  SinCos<true>(a, s, c);
}

[[gnu::target("avx512f,avx512dq,avx512vl")]] void SinCosAvx512(double a, double* s, double* c) {
  SinCos<true>(a, s, c);
}

// The build that runs for `path`, with kBest resolved.
KernelPath Resolve(KernelPath path) {
  if (path != KernelPath::kBest) return path;
  if (KernelPathAvailable(KernelPath::kAvx512)) return KernelPath::kAvx512;
  if (KernelPathAvailable(KernelPath::kAvx2)) return KernelPath::kAvx2;
  return KernelPath::kPortable;
}

void CheckAvailable(KernelPath path) {
  if (!KernelPathAvailable(path)) {
    Terminate(kExitDomain, "FourierSums: this processor lacks the instructions of the " +
                               std::string(KernelPathName(path)) + " kernel");
  }
}

}  // namespace

bool KernelPathAvailable(KernelPath path) {
  __builtin_cpu_init();
  switch (path) {
    case KernelPath::kAvx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
             __builtin_cpu_supports("avx512vl");
    case KernelPath::kAvx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    default:
      return true;
  }
}

std::string_view KernelPathName(KernelPath path) {
  switch (Resolve(path)) {
    case KernelPath::kAvx512:
      return "AVX-512";
    case KernelPath::kAvx2:
      return "AVX2+FMA";
    default:
      return "portable";
  }
}

FourierTerms MakeFourierTerms(int sign, std::span<const double> x, std::span<const double> b,
                              std::span<const double> c, std::span<const double> weights) {
  FourierTerms t;
  t.sign = sign;
  const std::size_t padded = (x.size() + kLanes - 1) / kLanes * kLanes;
  t.twice_x.assign(padded, 0.0);
  t.u.assign(padded, 0.0);
  t.v.assign(padded, 0.0);
  t.su.assign(padded, 0.0);
  t.sv.assign(padded, 0.0);
  for (std::size_t j = 0; j < x.size(); ++j) {
    t.twice_x[j] = 2.0 * x[j];
    t.u[j] = weights[j] * b[j];
    t.v[j] = weights[j] * c[j];
    t.su[j] = sign * t.u[j];
    t.sv[j] = sign * t.v[j];
    t.max_twice_x = std::fmax(t.max_twice_x, std::fabs(t.twice_x[j]));
  }
  return t;
}

void FourierSums(const FourierTerms& terms, std::span<const double> y, std::span<double> re,
                 std::span<double> im, KernelPath path) {
  CheckAvailable(path);
  switch (Resolve(path)) {
    case KernelPath::kAvx512:
      return SumsAvx512(terms, y, re, im);
    case KernelPath::kAvx2:
      return SumsAvx2(terms, y, re, im);
    default:
      return SumsPortable(terms, y, re, im);
  }
}

void KernelSinCos(double a, double* s, double* c, KernelPath path) {
  CheckAvailable(path);
  switch (Resolve(path)) {
    case KernelPath::kAvx512:
      return SinCosAvx512(a, s, c);
    case KernelPath::kAvx2:
      return SinCosAvx2(a, s, c);
    default:
      return SinCos<false>(a, s, c);
  }
}

}  // namespace tivro
