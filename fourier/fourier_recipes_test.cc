#include "fourier/fourier_recipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

constexpr double kPi = std::numbers::pi;
// Distance of the one shell of the test signal (Angstrom).
constexpr double kShell = 2.385;

// chi(k) = sin(2*k*R0 + 0.5) on k = 2 .. 16 at 0.05: one shell at R0 with
// a flat amplitude of 1, transformed from 2.5 to 15.5.
ForwardInput OneShell(WindowSettings window = {kHamming, 1.0}) {
  ForwardInput in;
  for (int j = 0; j <= 280; ++j) {
    in.k.push_back(2.0 + 0.05 * j);
    in.chi.push_back(std::sin(2 * kShell * in.k.back() + 0.5));
  }
  in.power = 2;
  in.window = window;
  in.kmin = 2.5;
  in.kmax = 15.5;
  in.rmin = 0.0;
  in.rmax = 6.0;
  in.dr = 0.02;
  return in;
}

TEST(Grids, ForwardRGridHas301PointsAtExactly002) {
  EXPECT_EQ(GridCount(0.0, 6.0, 0.02), 301.0);
  const std::vector<double> r = UniformGrid(0.0, 6.0, 301);
  ASSERT_EQ(r.size(), 301u);
  EXPECT_EQ(r[1] - r[0], 0.02);
  for (int m = 0; m < 301; ++m) EXPECT_EQ(r[m], m * 0.02) << m;
  EXPECT_EQ(r.back(), 6.0);
  // Half-even rounding of the count: 2.5 points round to 2, 3.5 to 4.
  EXPECT_EQ(GridCount(0.0, 0.375, 0.25), 2.0);
  EXPECT_EQ(GridCount(0.0, 0.625, 0.25), 4.0);
}

struct RangeCase {
  double kmin, kmax;
  int first, count;
};

TEST(FindKRange, StopsAtTheLastPointAndFindsEmptyIntervals) {
  const std::vector<double> k = {3.0, 3.05, 3.1, 3.15, 3.2};
  const RangeCase cases[] = {
      {3.05, 3.15, 1, 3},  // ends inclusive
      {2.0, 3.12, 0, 3},   // below the first point
      {3.07, 9.0, 2, 3},   // past the last point: stops there
      {3.2, 9.0, 4, 1},    // only the last point
      {3.3, 9.0, 5, 0},    // beyond the last k
      {3.01, 3.04, 1, 0},  // between two points
      {0.0, 2.9, 0, 0},    // below the signal
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kmin << ".." << c.kmax);
    const KRange range = FindKRange(k, c.kmin, c.kmax);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.count, c.count);
  }
}

TEST(ForwardTransform, IntermediateArraysAndTheShellPeak) {
  const ForwardInput in = OneShell();
  const ForwardResult out = ForwardTransform(in);
  ASSERT_EQ(out.weighted.size(), in.k.size());
  EXPECT_EQ(out.weighted[7], in.chi[7] * in.k[7] * in.k[7]);
  // k = 2.5 .. 15.5 are points 10 .. 270.
  EXPECT_EQ(out.cut.first, 10);
  ASSERT_EQ(out.cut.k.size(), 261u);
  EXPECT_EQ(out.cut.k.front(), in.k[10]);
  EXPECT_NEAR(out.cut.window.front(), 0.05, 1e-12);
  EXPECT_EQ(out.cut.windowed[100], out.cut.weighted[100] * out.cut.window[100]);
  // No corrections: B = v, C = 0, phase 0.
  EXPECT_EQ(out.signal.re, out.cut.windowed);
  EXPECT_TRUE(std::all_of(out.signal.im.begin(), out.signal.im.end(),
                          [](double c) { return c == 0.0; }));
  ASSERT_EQ(out.r.size(), 301u);
  // The modulus peaks at the shell distance, within a grid step.
  const auto peak = std::max_element(out.modulus.begin(), out.modulus.end());
  EXPECT_NEAR(out.r[peak - out.modulus.begin()], kShell, 0.02);
  const double re = out.transform.re[5], im = out.transform.im[5];
  EXPECT_EQ(out.modulus[5], std::sqrt(re * re + im * im));
}

TEST(ForwardTransform, CorrectionsScaleAndTurnTheSignal) {
  const ForwardInput plain = OneShell();
  const ForwardResult base = ForwardTransform(plain);
  const double largest = *std::max_element(base.modulus.begin(), base.modulus.end());

  // Edge type 1 without files: no phase at all.
  ForwardInput l23 = plain;
  l23.phase = PhaseCorrection{1, std::nullopt, std::nullopt};
  EXPECT_EQ(ForwardTransform(l23).modulus, base.modulus);

  // Edge type 0: phi = -pi everywhere turns the transform over; a constant
  // amplitude of 2 halves it.
  ForwardInput turned = plain;
  turned.phase = PhaseCorrection{0, std::nullopt, std::nullopt};
  turned.amplitude = Tabulated{{1.0, 20.0}, {2.0, 2.0}};
  const ForwardResult t = ForwardTransform(turned);
  EXPECT_EQ(t.signal.phase[40], -kPi);
  for (std::size_t m = 0; m < base.r.size(); ++m) {
    EXPECT_NEAR(t.transform.re[m], -base.transform.re[m] / 2, 1e-14 * largest);
    EXPECT_NEAR(t.transform.im[m], -base.transform.im[m] / 2, 1e-14 * largest);
  }

  // Linear phase files (reproduced exactly by their splines) add up.
  ForwardInput shifted = plain;
  shifted.phase = PhaseCorrection{1, Tabulated{{1.0, 20.0}, {0.1, 2.0}},
                                  Tabulated{{1.0, 4.0, 20.0}, {-0.3, -0.3, -0.3}}};
  const ForwardResult s = ForwardTransform(shifted);
  const double k = s.cut.k[60];
  const double phi = 0.1 + 0.1 * (k - 1.0) - 0.3;
  EXPECT_NEAR(s.signal.phase[60], phi, 1e-14);
  EXPECT_NEAR(s.signal.re[60], s.signal.corrected[60] * std::cos(phi), 1e-13);
  EXPECT_NEAR(s.signal.im[60], -s.signal.corrected[60] * std::sin(phi), 1e-13);
}

struct PhaseCase {
  std::vector<double> a, b, phi;
};

TEST(UnwrapPhase, StartSignBranchesAndTheFinalTurn) {
  const double t1 = std::atan(-0.5) + kPi / 2, t2 = std::atan(0.5) + 1.5 * kPi;
  const PhaseCase cases[] = {
      // A_1 = 0: the start sign comes from B_1, and A = 0 flips it at once.
      {{0.0}, {1.0}, {kPi}},
      {{0.0}, {-1.0}, {kPi}},
      // ... so that the branch counter starts at 1: phi = pi, then
      // atan(1) + 3*pi/2, both turned by pi since sin(7*pi/4) < 0.
      {{0.0, 1.0}, {1.0, 1.0}, {2 * kPi, 2.75 * kPi}},
      // A changes sign: pi is added from there on.
      {{1.0, -1.0}, {1.0, 1.0}, {0.75 * kPi, 1.25 * kPi}},
      // The largest A sits where sin(phi) < 0: everything turns by pi.
      {{-1.0, 1.0}, {0.5, 0.5}, {t1 + kPi, t2 + kPi}},
  };
  for (const PhaseCase& c : cases) {
    const std::vector<double> phi = UnwrapPhase(c.a, c.b);
    ASSERT_EQ(phi.size(), c.phi.size());
    for (std::size_t i = 0; i < phi.size(); ++i) EXPECT_NEAR(phi[i], c.phi[i], 1e-15) << i;
  }
}

TEST(UnwrapPhase, ContinuousAcrossSignChangesOfA) {
  // A + iB = 2.385*e^(i*psi) with psi rising through several turns: the
  // phase follows psi up to a constant.
  std::vector<double> a, b, psi;
  for (int i = 0; i < 200; ++i) {
    psi.push_back(0.3 + 0.11 * i);
    a.push_back(2.385 * std::cos(psi.back()));
    b.push_back(2.385 * std::sin(psi.back()));
  }
  const std::vector<double> phi = UnwrapPhase(a, b);
  for (std::size_t i = 1; i < phi.size(); ++i) EXPECT_NEAR(phi[i] - phi[i - 1], 0.11, 1e-12) << i;
}

BackInput BackOf(const ForwardInput& f, const ForwardResult& out) {
  BackInput in;
  in.r = out.r;
  in.re = out.transform.re;
  in.im = out.transform.im;
  in.rmin = 1.2;
  in.rmax = 3.6;
  in.r_width = 0.3;
  in.kmin = f.kmin;
  in.kmax = f.kmax;
  in.dk = 0.05;
  in.power = f.power;
  in.window = f.window;
  return in;
}

TEST(BackTransform, RecoversTheShellFromItsForwardTransform) {
  // The Kaiser-Bessel window keeps the side lobes of the shell's peak low,
  // so that the R window loses little of it: the filtered signal rings by
  // about 1.5 % (a Hamming taper of 1 1/A: 12 %).
  const ForwardInput f = OneShell({kKaiserBessel, 3.0});
  const BackResult back = BackTransform(BackOf(f, ForwardTransform(f)));
  // The fine grid: 1.2 .. 3.6 at 0.005.
  ASSERT_EQ(back.fine.r.size(), 481u);
  EXPECT_EQ(back.fine.r.front(), 1.2);
  EXPECT_NEAR(back.fine.r.back(), 3.6, 1e-15);
  ASSERT_EQ(back.k.size(), 261u);
  // Away from the ends of the k range the filtered signal is the shell:
  // amplitude 1 and phase 2*k*R0 + 0.5 up to a whole number of turns and
  // the quarter turn of the sine.
  for (std::size_t i = 40; i + 40 < back.k.size(); ++i) {
    SCOPED_TRACE(back.k[i]);
    EXPECT_NEAR(back.exafs[i], std::sin(2 * kShell * back.k[i] + 0.5), 0.03);
    EXPECT_NEAR(back.amplitude[i], 1.0, 0.03);
    EXPECT_NEAR(back.phase[i] - back.phase[i - 1], 2 * kShell * 0.05, 0.01);
    EXPECT_NEAR(back.amp_sin_phase[i], back.amplitude[i] * std::sin(back.phase[i]), 1e-15);
  }
  EXPECT_NEAR(std::remainder(back.phase[130] - 2 * kShell * back.k[130] - 0.5, 2 * kPi), 0.0, 0.03);
}

TEST(BackTransform, PointsWithoutWeightOrWindowAreZero) {
  const ForwardInput f = OneShell();
  BackInput in = BackOf(f, ForwardTransform(f));
  in.kmin = 0.0;
  in.window = {kRectangular, 0.0};
  const BackResult back = BackTransform(in);
  EXPECT_EQ(back.k[0], 0.0);
  EXPECT_EQ(back.exafs[0], 0.0);
  EXPECT_EQ(back.amplitude[0], 0.0);
  EXPECT_NE(back.raw.re[0], 0.0);
  EXPECT_EQ(back.exafs[9], back.raw.re[9] / (back.k[9] * back.k[9]));
}

TEST(Recipes, RefuseInputTheirChecksRefuse) {
  ForwardInput forward = OneShell();
  forward.kmin = 17.0;
  forward.kmax = 18.0;
  const auto f = testing::CatchExit([&] { ForwardTransform(forward); });
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->code, kExitDomain);
  EXPECT_NE(f->message.find("beyond the last k"), std::string::npos) << f->message;

  const ForwardInput good = OneShell();
  BackInput back = BackOf(good, ForwardTransform(good));
  back.rmax = back.rmin;
  const auto b = testing::CatchExit([&] { BackTransform(back); });
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->code, kExitDomain);
  EXPECT_NE(b->message.find("R_max must be larger"), std::string::npos) << b->message;
}

}  // namespace
}  // namespace tivro
