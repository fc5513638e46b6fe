#include "fourier/fourier_kernel.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

// Absolute error of the kernel's sine and cosine against extended
// precision: under 1.5 units in the last place of numbers near 1.
constexpr double kSinCosError = 2.5e-16;

// Arguments that stress the reduction: a sweep up to the fast limit, points
// next to multiples of pi/2 (where r is tiny) and the limit itself.
std::vector<double> Arguments() {
  std::vector<double> a;
  for (int i = -20000; i <= 20000; ++i) a.push_back(i * 0.0485 + 0.0013 * std::sin(i));
  for (int q = 1; q < 2000000; q = q * 3 + 1) {
    const double m = q * 1.5707963267948966;
    for (const double d : {-1e-9, 0.0, 1e-9}) a.push_back(std::nextafter(m + d, 0.0));
  }
  a.push_back(kFastAngleLimit);
  a.push_back(-kFastAngleLimit);
  return a;
}

TEST(KernelSinCos, AccurateOnEveryPath) {
  const std::vector<double> args = Arguments();
  for (KernelPath path : {KernelPath::kPortable, KernelPath::kAvx2, KernelPath::kAvx512}) {
    if (!KernelPathAvailable(path)) continue;
    SCOPED_TRACE(KernelPathName(path));
    double worst = 0.0;
    for (const double a : args) {
      double s = 0.0, c = 0.0;
      KernelSinCos(a, &s, &c, path);
      const long double al = a;
      worst = std::fmax(worst, std::fabs(static_cast<double>(s - std::sin(al))));
      worst = std::fmax(worst, std::fabs(static_cast<double>(c - std::cos(al))));
    }
    EXPECT_LE(worst, kSinCosError);
  }
}

TEST(KernelSinCos, QuadrantSignsAndZero) {
  double s = 1.0, c = 0.0;
  KernelSinCos(0.0, &s, &c, KernelPath::kBest);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, 1.0);
  // One point in each quadrant, both signs of the argument.
  for (const double a : {0.385, 2.385, 3.985, 5.385, -0.385, -2.385, -3.985, -5.385}) {
    SCOPED_TRACE(a);
    KernelSinCos(a, &s, &c, KernelPath::kBest);
    EXPECT_NEAR(s, std::sin(a), kSinCosError);
    EXPECT_NEAR(c, std::cos(a), kSinCosError);
  }
}

TEST(KernelPath, PortableAlwaysAvailableAndMissingBuildsRefused) {
  EXPECT_TRUE(KernelPathAvailable(KernelPath::kPortable));
  EXPECT_TRUE(KernelPathAvailable(KernelPath::kBest));
  EXPECT_EQ(KernelPathName(KernelPath::kPortable), "portable");
  for (KernelPath path : {KernelPath::kAvx2, KernelPath::kAvx512}) {
    if (KernelPathAvailable(path)) continue;
    double s, c;
    const auto exit = testing::CatchExit([&] { KernelSinCos(1.0, &s, &c, path); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitDomain);
  }
}

}  // namespace
}  // namespace tivro
