/*
 * Tests the Fourier quadrature routines against references built here. For each output point y,
 * the integrands P and Q are formed term by term, integrated by a plain trapezoid sum or a dense
 * textbook spline, and scaled by sqrt(2/pi). Each comparison uses a tolerance relative to the
 * largest modulus of the reference, so points where the transform is small get the same absolute
 * bound as the peak. Further tests check that every kernel path the machine offers agrees, that 1,
 * 2 and 3 threads give identical bits, and that a constant signal, huge angles and a one-point
 * interval behave. Misuse must end the program with kExitDomain.
 */
#include "fourier/fourier_quadrature.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "fourier/testing_spline_integral.h"
#include "platform/testing/program_exit.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

constexpr double kPi = std::numbers::pi;
// sqrt(2/pi), about 0.798: every reference multiplies by it, so the routines under test must
// include the same factor.
const double kNorm = std::sqrt(2 / kPi);

// Fast paths against the term-by-term formula, relative to the largest
// modulus of the transform.
constexpr double kAgreement = 1e-12;

// x holds the k abscissae, b and c the real and imaginary parts of the signal at x, and y the
// output points.
struct Samples {
  std::vector<double> x, b, c, y;
};

// A damped one-shell signal with a phase-corrected imaginary part on a
// ragged k grid, and a ragged R grid from 0 to about 6.
Samples RaggedSamples(int n, int m) {
  Samples s;
  for (int j = 0; j < n; ++j) {
    // t runs from 0 to 1, so n and m must be at least 2.
    const double t = static_cast<double>(j) / (n - 1);
    // The power 1.3 makes the steps grow with k, and the sine jitter of at most 0.01 keeps any two
    // steps from being equal.
    s.x.push_back(3.0 + 13.0 * std::pow(t, 1.3) + 0.01 * std::sin(7.3 * j));
    const double k = s.x.back();
    // The frequency 2*2.385 matches the kernel angle 2*y*x, so the modulus peaks near y = 2.385.
    s.b.push_back(k * std::exp(-0.01 * k * k) * std::sin(2 * 2.385 * k + 0.4));
    s.c.push_back(-k * std::exp(-0.01 * k * k) * std::sin(0.3 * k));
  }
  // The power 0.9 spreads the y points unevenly from 0 to 6.
  for (int i = 0; i < m; ++i) s.y.push_back(6.0 * std::pow(static_cast<double>(i) / (m - 1), 0.9));
  return s;
}

// The integrands P and Q of output point y.
void Integrands(int sign, const Samples& s, double y, std::vector<double>* p,
                std::vector<double>* q) {
  p->clear();
  q->clear();
  for (std::size_t j = 0; j < s.x.size(); ++j) {
    // P and Q are the real and imaginary parts of (B + iC)*exp(i*sign*a).
    const double a = 2 * y * s.x[j];
    p->push_back(s.b[j] * std::cos(a) - s.c[j] * sign * std::sin(a));
    q->push_back(s.b[j] * sign * std::sin(a) + s.c[j] * std::cos(a));
  }
}

double TrapezoidSum(const std::vector<double>& x, const std::vector<double>& f) {
  double sum = 0.0;
  // Fewer than two points give 0.
  for (std::size_t j = 0; j + 1 < x.size(); ++j) sum += (f[j] + f[j + 1]) * (x[j + 1] - x[j]) / 2;
  return sum;
}

// The textbook spline: second derivatives M from the continuity equations
// and, at each end, S''' equal to 6 times the third divided difference of
// the 4 nearest points, solved densely; its exact integral.
double TextbookSplineIntegral(const std::vector<double>& x, const std::vector<double>& f) {
  const int n = static_cast<int>(x.size());
  // Row i of the augmented n by n+1 matrix holds the equation for M_i, with the right-hand side in
  // column n.
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  auto slope = [&](int i) { return (f[i + 1] - f[i]) / (x[i + 1] - x[i]); };
  auto third = [&](int i) {  // f[x_i, ..., x_i+3]
    const double d1 = (slope(i + 1) - slope(i)) / (x[i + 2] - x[i]);
    const double d2 = (slope(i + 2) - slope(i + 1)) / (x[i + 3] - x[i + 1]);
    return (d2 - d1) / (x[i + 3] - x[i]);
  };
  // Interior rows: h_(i-1)*M_(i-1) + 2*(h_(i-1) + h_i)*M_i + h_i*M_(i+1) = 6*(slope_i -
  // slope_(i-1)).
  for (int i = 1; i < n - 1; ++i) {
    a[i][i - 1] = x[i] - x[i - 1];
    a[i][i] = 2 * (x[i + 1] - x[i - 1]);
    a[i][i + 1] = x[i + 1] - x[i];
    a[i][n] = 6 * (slope(i) - slope(i - 1));
  }
  // End rows say M_1 - M_0 = S'''*h_0. With 3 points or fewer the right side stays 0, so the end
  // second derivatives are equal.
  a[0][0] = -1;
  a[0][1] = 1;
  a[n - 1][n - 2] = -1;
  a[n - 1][n - 1] = 1;
  if (n > 3) {
    a[0][n] = 6 * third(0) * (x[1] - x[0]);
    a[n - 1][n] = 6 * third(n - 4) * (x[n - 1] - x[n - 2]);
  }
  // Every column is cleared from all other rows, so the matrix ends diagonal and each M_i is its
  // right-hand side over its diagonal.
  for (int col = 0; col < n; ++col) {  // Gauss-Jordan with partial pivoting
    int pivot = col;
    for (int r = col + 1; r < n; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    std::swap(a[col], a[pivot]);
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const double factor = a[r][col] / a[col][col];
      for (int c = col; c <= n; ++c) a[r][c] -= factor * a[col][c];
    }
  }
  double sum = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double h = x[i + 1] - x[i];
    const double m0 = a[i][n] / a[i][i], m1 = a[i + 1][n] / a[i + 1][i + 1];
    // This is the exact integral of the cubic piece. For f = x^2 on [0, 1] with M = 2: 1*(0 + 1)/2
    // - 1*4/24 = 1/3.
    sum += h * (f[i] + f[i + 1]) / 2 - h * h * h * (m0 + m1) / 24;
  }
  return sum;
}

using Rule = double (*)(const std::vector<double>&, const std::vector<double>&);

// Re comes from P and Im from Q. Both are integrated by the same rule over the whole x grid.
FourierResult Reference(Rule rule, int sign, const Samples& s) {
  FourierResult r;
  std::vector<double> p, q;
  for (const double y : s.y) {
    Integrands(sign, s, y, &p, &q);
    r.re.push_back(kNorm * rule(s.x, p));
    r.im.push_back(kNorm * rule(s.x, q));
  }
  return r;
}

double LargestModulus(const FourierResult& f) {
  const std::vector<double> modulus = Modulus(f);
  return *std::max_element(modulus.begin(), modulus.end());
}

// The ASSERT stops the test on a size mismatch before any indexing.
void ExpectAgree(const FourierResult& got, const FourierResult& want, double tolerance) {
  ASSERT_EQ(got.re.size(), want.re.size());
  const double bound = tolerance * LargestModulus(want);
  for (std::size_t m = 0; m < got.re.size(); ++m) {
    EXPECT_NEAR(got.re[m], want.re[m], bound) << "Re at point " << m;
    EXPECT_NEAR(got.im[m], want.im[m], bound) << "Im at point " << m;
  }
}

// Only paths this machine can run are tested, so the list may be shorter than three.
std::vector<KernelPath> AvailablePaths() {
  std::vector<KernelPath> paths;
  for (KernelPath p : {KernelPath::kPortable, KernelPath::kAvx2, KernelPath::kAvx512}) {
    if (KernelPathAvailable(p)) paths.push_back(p);
  }
  return paths;
}

TEST(FourierQuadrature, AgreeWithIndependentReferencesOnRaggedGrids) {
  const Samples s = RaggedSamples(57, 23);
  for (const int sign : {-1, 1}) {
    SCOPED_TRACE(sign);
    ExpectAgree(FourierTrapezoid(sign, s.x, s.b, s.c, s.y), Reference(&TrapezoidSum, sign, s),
                kAgreement);
    ExpectAgree(FourierSpline(sign, s.x, s.b, s.c, s.y),
                Reference(&TextbookSplineIntegral, sign, s), kAgreement);
  }
}

// The fast spline is checked against the coefficient reference and against the portable path, at
// the size of a full analysis.
TEST(FourierQuadrature, EveryPathAgreesWithTheTermByTermFormula) {
  // The size of a typical analysis: 261 k points, 301 R points.
  const Samples s = RaggedSamples(261, 301);
  const FourierResult spline = Reference(&testing::IntegrateSplineCoefficients, -1, s);
  const FourierResult trapezoid = Reference(&TrapezoidSum, -1, s);
  const QuadratureOptions portable{.threads = 2, .min_terms_per_thread = 0,
                                   .path = KernelPath::kPortable};
  const FourierResult portable_spline = FourierSpline(-1, s.x, s.b, s.c, s.y, portable);
  for (const KernelPath path : AvailablePaths()) {
    SCOPED_TRACE(KernelPathName(path));
    const QuadratureOptions options{.threads = 2, .min_terms_per_thread = 0, .path = path};
    const FourierResult fast = FourierSpline(-1, s.x, s.b, s.c, s.y, options);
    ExpectAgree(fast, spline, kAgreement);
    ExpectAgree(fast, portable_spline, kAgreement);
    ExpectAgree(FourierTrapezoid(-1, s.x, s.b, s.c, s.y, options), trapezoid, kAgreement);
  }
}

// EXPECT_EQ on vectors compares exactly, so the thread count must not change the rounding on any
// path.
TEST(FourierQuadrature, ThreadCountDoesNotChangeOneBit) {
  const Samples s = RaggedSamples(261, 301);
  for (const KernelPath path : AvailablePaths()) {
    SCOPED_TRACE(KernelPathName(path));
    const FourierResult one = FourierSpline(-1, s.x, s.b, s.c, s.y,
                                            {.threads = 1, .min_terms_per_thread = 0, .path = path});
    for (const int threads : {2, 3}) {
      const FourierResult many = FourierSpline(
          -1, s.x, s.b, s.c, s.y, {.threads = threads, .min_terms_per_thread = 0, .path = path});
      EXPECT_EQ(many.re, one.re);
      EXPECT_EQ(many.im, one.im);
    }
  }
}

// The trapezoid and the spline are both exact for a constant: pi/2 times 0.798 is about 1.2533. Im
// is exactly 0 because C = 0 and sin(0) = 0.
TEST(FourierQuadrature, ConstantSignalIntegratesToTheIntervalLength) {
  // B = 1, C = 0 on [0, pi/2] at y = 0: Re = sqrt(2/pi)*pi/2, Im = 0.
  const std::vector<double> x = {0.0, 0.2385, 0.5, 0.61, 1.1, 1.3, kPi / 2};
  const std::vector<double> one(x.size(), 1.0), zero(x.size(), 0.0), y = {0.0};
  for (auto rule : {&FourierTrapezoid, &FourierSpline}) {
    const FourierResult f = rule(-1, x, one, zero, y, {});
    EXPECT_NEAR(f.re[0], kNorm * kPi / 2, 1e-15);
    EXPECT_EQ(f.im[0], 0.0);
  }
}

// x reaches about 16, so the angle reaches about 1.28e6, while y = 0.385 stays within the fast
// range.
TEST(FourierQuadrature, AnglesBeyondTheFastReductionUseTheLibrary) {
  // 2*x*y up to 2*16*40000 > kFastAngleLimit for the last points.
  Samples s = RaggedSamples(41, 3);
  s.y = {0.385, 20000.0, 40000.0};
  ExpectAgree(FourierTrapezoid(1, s.x, s.b, s.c, s.y), Reference(&TrapezoidSum, 1, s), kAgreement);
}

// A single k point spans no interval, so every output point is 0.
TEST(FourierQuadrature, EmptyIntervalAndContract) {
  const std::vector<double> x = {2.385}, b = {1.0}, c = {0.5}, y = {0.0, 1.0};
  const FourierResult f = FourierSpline(-1, x, b, c, y);
  EXPECT_EQ(f.re, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(f.im, (std::vector<double>{0.0, 0.0}));
  const std::vector<double> x2 = {1.0, 2.385}, b2 = {1.0, 2.0}, c1 = {0.5};
  struct Misuse {
    const char* what;
    std::function<void()> call;
  } misuses[] = {
      {"sign 0", [&] { FourierSpline(0, x2, b2, b2, y); }},
      {"short C", [&] { FourierTrapezoid(1, x2, b2, c1, y); }},
      {"no thread", [&] { FourierSpline(1, x2, b2, b2, y, {.threads = 0, .min_terms_per_thread = 0, .path = KernelPath::kBest}); }},
  };
  // Each misuse must end the program with kExitDomain, caught by CatchExit, rather than return.
  for (const Misuse& m : misuses) {
    SCOPED_TRACE(m.what);
    const auto exit = testing::CatchExit(m.call);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitDomain);
  }
}

// The reference is factor*sqrt(2/pi) times the trapezoid of B*W*cos(2kr) and B*W*sin(2kr). The
// factors -1 and 3 check both the sign and the scale.
TEST(RealSignalTransform, IsTheTrapezoidOfTheWindowedSignalTimesTheFactor) {
  Samples s = RaggedSamples(47, 19);
  std::vector<double> window;
  for (const double k : s.x) window.push_back(std::exp(-0.02 * (k - 9) * (k - 9)));
  for (const int factor : {-1, 3}) {
    SCOPED_TRACE(factor);
    FourierResult want;
    for (const double r : s.y) {
      std::vector<double> cosine, sine;
      for (std::size_t j = 0; j < s.x.size(); ++j) {
        cosine.push_back(s.b[j] * window[j] * std::cos(2 * s.x[j] * r));
        sine.push_back(s.b[j] * window[j] * std::sin(2 * s.x[j] * r));
      }
      want.re.push_back(factor * kNorm * TrapezoidSum(s.x, cosine));
      want.im.push_back(factor * kNorm * TrapezoidSum(s.x, sine));
    }
    ExpectAgree(RealSignalTransform(factor, s.x, s.b, window, s.y), want, kAgreement);
  }
}

}  // namespace
}  // namespace tivro
