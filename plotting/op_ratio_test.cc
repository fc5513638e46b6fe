// The ratio method against spectra built from the cumulant expansion.
#include "plotting/op_ratio.h"

#include <cmath>

#include <gtest/gtest.h>

#include "plotting/op_testing.h"

namespace tivro::graph {
namespace {

using testing::Sampled;

// k = 2, 2.05 ... 15 (1/A).
Curve KGrid(double (*f)(double)) { return Sampled(2, 0.05, 261, f); }

// Amplitudes of one shell: A = N/R^2 exp(-2 s2 k^2 + (2/3) c4 k^4).
Curve Amplitude(double n_over_r2, double s2, double c4) {
  // Zero y on the shared 261-point grid k = 2..15, so both curves of a case pair point by point.
  Curve c = KGrid([](double) { return 0.0; });
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    const double k2 = c.x[i] * c.x[i];
    // ln A = ln(N/R^2) - 2 s2 u + (2/3) c4 u^2 with u = k^2, so the log of a ratio is an exact
    // quadratic in u; hence the tolerances of 1e-9 and tighter.
    c.y[i] = n_over_r2 * std::exp(-2 * s2 * k2 + 2.0 / 3 * c4 * k2 * k2);
  }
  return c;
}

// In the third case every cumulant differs, and delta C0 = ln 0.5.
TEST(AmplitudeRatio, RecoversTheCumulantDifferences) {
  struct Case {
    double nr2_ref, s2_ref, c4_ref, nr2, s2, c4;
  } cases[] = {
      {1.0, 0.003, 0.0, 1.0, 0.003, 0.0},        // identical: all zero
      {12 / 6.5, 0.0030, 0.0, 12 / 6.5, 0.0045, 0.0},  // warmer Cu
      {3.0, 0.002, 1e-5, 1.5, 0.005, 4e-5},
  };
  for (const Case& c : cases) {
    const auto r = FitAmplitudeRatio(Amplitude(c.nr2_ref, c.s2_ref, c.c4_ref), Amplitude(c.nr2, c.s2, c.c4), 3, 14);
    ASSERT_TRUE(r.ok()) << r.why;
    EXPECT_NEAR(r.value.DeltaC0(), std::log(c.nr2 / c.nr2_ref), 1e-9);
    EXPECT_NEAR(r.value.DeltaC2(), c.s2 - c.s2_ref, 1e-10);
    EXPECT_NEAR(r.value.DeltaC4(), c.c4 - c.c4_ref, 1e-11);
    // The points from the one just below k = 3 to the last below 14.
    EXPECT_NEAR(r.value.u.front(), 2.95 * 2.95, 1e-9);
    EXPECT_NEAR(r.value.u.back(), 13.95 * 13.95, 1e-9);
  }
}

TEST(PhaseDifference, RecoversDeltaRAndDeltaC3) {
  struct Case {
    double dR, dC3;
  } cases[] = {{0.1, 0.0}, {0.0, 0.0}, {-0.02, 2e-4}};
  for (const Case& c : cases) {
    const Curve ref = KGrid([](double k) { return 2 * 2.55 * k - 1 - 0.1 * k * k; });
    Curve second = ref;
    for (std::size_t i = 0; i < ref.x.size(); ++i) {
      const double k = ref.x[i];
      // Adds 2 dR k - (4/3) dC3 k^3; dR = 0.1 adds 2 rad at k = 10.
      second.y[i] += 2 * c.dR * k - 4.0 / 3 * c.dC3 * k * k * k;
    }
    const auto r = FitPhaseDifference(ref, second, 3, 14);
    ASSERT_TRUE(r.ok()) << r.why;
    EXPECT_NEAR(r.value.DeltaC1(), c.dR, 1e-12);
    EXPECT_NEAR(r.value.DeltaC3(), c.dC3, 1e-13);
  }
}

TEST(RatioMethod, RefusesWhatItCannotPair) {
  const Curve ref = Amplitude(1, 0.003, 0);
  Curve shifted = ref;
  // x[100] is point 101 in the message; the 3..3.02 window holds too few points for the
  // three-coefficient fit.
  shifted.x[100] += 0.01;
  Curve shorter = ref;
  shorter.x.resize(150);
  shorter.y.resize(150);
  Curve negative = ref;
  negative.y[50] = -1;
  struct Case {
    Curve second;
    double xmin, xmax;
    const char* why;
  } cases[] = {
      {shifted, 3, 14, "differ in x at point 101"},
      {shorter, 3, 14, "has 150 points"},
      {negative, 3, 14, "not positive"},
      {ref, 3, 3.02, "the fit needs 3"},
  };
  for (const Case& c : cases) {
    const auto r = FitAmplitudeRatio(ref, c.second, c.xmin, c.xmax);
    // Only a phrase of each message is checked.
    EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
  }
  // Beyond the shorter slot's range the common length serves.
  EXPECT_TRUE(FitAmplitudeRatio(ref, shorter, 3, 8).ok());
  // The moved point, at k = 7.01, lies outside 3..6, so the fit goes ahead.
  EXPECT_TRUE(FitPhaseDifference(ref, shifted, 3, 6).ok());
}

}  // namespace
}  // namespace tivro::graph
