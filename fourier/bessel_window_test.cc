#include "fourier/bessel_window.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The polynomial evaluated in double precision against the same polynomial
// evaluated with 40 digits (mpmath, from the decimal coefficients and the
// binary value of x): a few roundings, exp and sqrt included.
constexpr double kPolynomialRounding = 2e-15;
// The approximation against the true I0 (mpmath besseli): its largest
// relative error, 4.7e-7 near x = 100, from the form of 9.8.2.
constexpr double kApproximationError = 5e-7;

struct BesselCase {
  double x;
  double polynomial;  // the approximation, 40-digit evaluation
  double exact;       // I0(x)
};

const BesselCase kBesselCases[] = {
    {0.385, 1.037400939915834043, 1.0374009581491822057},
    {1.7, 1.8639649777502648902, 1.8639649620738396181},
    {2.385, 3.0150191108282880214, 3.015019094372644184},
    {3.7499, 9.1181678341586287814, 9.1181678945418824991},
    {3.75, 9.118945993790989959, 9.1189458608445666907},
    {4.2, 13.442456516677107559, 13.44245616329764828},
    {7.385, 240.95734054284532536, 240.95733930546461185},
    {12.5, 30596.334135067025026, 30596.335155785153612},
    {31.4, 3097771190816.6393465, 3097771249023.4214013},
    {100.0, 1.0737511994317891436e+42, 1.0737517071310738235e+42},
    {-2.385, 3.0150191108282880214, 3.015019094372644184},
    {700.0, 1.5295931237032245276e+302, 1.5295933476718737363e+302},
};

TEST(BesselI0, MatchesItsPolynomialAndTheTrueFunction) {
  for (const BesselCase& c : kBesselCases) {
    SCOPED_TRACE(c.x);
    const double value = BesselI0(c.x);
    EXPECT_NEAR(value, c.polynomial, kPolynomialRounding * c.polynomial);
    EXPECT_NEAR(value, c.exact, kApproximationError * c.exact);
  }
}

TEST(BesselI0, ExactAtZeroEvenAndSwitchesFormulaAt375) {
  EXPECT_EQ(BesselI0(0.0), 1.0);
  for (const double x : {0.385, 2.385, 3.75, 17.3, 420.5}) EXPECT_EQ(BesselI0(-x), BesselI0(x));
  // The small-argument series at t = 1 sums its coefficients to 9.1189458;
  // 3.75 itself belongs to the large-argument formula (9.11894599...).
  EXPECT_GT(std::fabs(BesselI0(3.75) - 9.1189458), 1e-7);
  EXPECT_EQ(BesselI0(800.0), kInf);
}

struct PowerCase {
  double x;
  int n;
  double expected;
};

TEST(IntPower, Table) {
  const PowerCase cases[] = {
      {0.0, 0, 0.0},       {0.0, -3, 0.0},        {2.0, -2, 0.25},     {-2.0, 3, -8.0},
      {2.385, 1, 2.385},   {2.385, -1, 1 / 2.385}, {2.385, 0, 1.0},     {-1.5, 2, 2.25},
      {-1.0, 2147483647, -1.0},                   {-1.0, -2147483647 - 1, 1.0},
      {10.0, 400, kInf},   {-10.0, 401, -kInf},   {-10.0, 400, kInf},  {10.0, -400, 0.0},
      {2.385, 3, 2.385 * 2.385 * 2.385},          {2.385, -2, 1.0 / 2.385 / 2.385},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "^" << c.n);
    EXPECT_EQ(IntPower(c.x, c.n), c.expected);
  }
  // An odd power of a negative base keeps the sign through underflow.
  EXPECT_TRUE(std::signbit(IntPower(-10.0, -401)));
}

struct WindowCase {
  int type;
  double w, kmin, kmax;
  double at_kmin, at_centre, at_kmax;
  double tolerance;
};

TEST(KWindow, ValuesAtTheEndsAndTheCentre) {
  const double kaiser_end = 1.0 / BesselI0(kPi * 2.385);
  const WindowCase cases[] = {
      {kRectangular, 0.0, 2.5, 14.1, 1.0, 1.0, 1.0, 0.0},
      // From Kmin = 0 the Kaiser-Bessel and Gaussian ends have t = +-1.
      {kKaiserBessel, 2.385, 0.0, 12.77, kaiser_end, 1.0, kaiser_end, 1e-15},
      {kGaussian, 2.385, 0.0, 12.77, std::exp(-2.385 / 2), 1.0, std::exp(-2.385 / 2), 1e-15},
      {kHamming, 1.5, 2.5, 14.1, 0.05, 1.0, 0.05, 1e-15},
      {kNortonBeerF3, 0.0, 0.0, 12.77, 0.045335, 1.0, 0.045335, 1e-15},
      // 9.210340372 is 4 ln 10 to 10 digits: 0.1 to within 1e-11.
      {kGauss10, 0.0, 2.5, 14.1, 0.1, 1.0, 0.1, 1e-11},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(kKWindowNames[c.type]);
    const std::vector<double> x = {c.kmin, (c.kmin + c.kmax) / 2, c.kmax};
    const std::vector<double> w = KWindow(c.type, x, c.w, c.kmin, c.kmax);
    EXPECT_NEAR(w[0], c.at_kmin, c.tolerance);
    EXPECT_NEAR(w[2], c.at_kmax, c.tolerance);
    EXPECT_NEAR(w[1], c.at_centre, c.tolerance);
  }
  // The Kaiser-Bessel centre is exactly 1 also off a zero Kmin.
  const std::vector<double> centre = {8.3};
  EXPECT_EQ(KWindow(kKaiserBessel, centre, 3.1, 2.5, 14.1)[0], 1.0);
}

TEST(KWindow, HammingTaperAndWideParameter) {
  // Interval [3, 7]: with w = 1.5 the taper is flat from 4.5 to 5.5.
  const std::vector<double> x = {3.0, 3.75, 4.5, 5.0, 5.5, 6.25, 7.0};
  const std::vector<double> w = KWindow(kHamming, x, 1.5, 3.0, 7.0);
  EXPECT_NEAR(w[1], 0.5 * (1 - 0.95 * std::cos(kPi / 2)) + 0.025, 1e-15);
  EXPECT_EQ(w[2], 1.0);
  EXPECT_EQ(w[3], 1.0);
  EXPECT_EQ(w[4], 1.0);
  EXPECT_NEAR(w[5], w[1], 1e-15);
  // w = 3 exceeds half the interval: at 4.5 both edges apply and the
  // falling one, 0.5*(1 + 0.95*cos(pi/6)) + 0.025, wins over the rising
  // one (0.525).
  const std::vector<double> wide = KWindow(kHamming, x, 3.0, 3.0, 7.0);
  EXPECT_NEAR(wide[2], 0.5 * (1 + 0.95 * std::cos(kPi / 6)) + 0.025, 1e-15);
  EXPECT_NEAR(wide[0], 0.05, 1e-15);
  EXPECT_NEAR(wide[6], 0.05, 1e-15);
}

struct DomainCase {
  const char* what;
  int type;
  double w, kmin, kmax;
  std::vector<double> x;
  bool refused;
};

TEST(KWindow, DomainChecksAsATable) {
  const double beyond = std::nextafter(12.77, 20.0);
  const double nan = std::nan("");
  const DomainCase cases[] = {
      {"type 6", 6, 0.0, 2.5, 14.1, {3.0}, true},
      {"type -1", -1, 0.0, 2.5, 14.1, {3.0}, true},
      {"Kaiser, Kc = 0", kKaiserBessel, 2.0, -3.0, 3.0, {1.0}, true},
      {"Gaussian, Kc = 0", kGaussian, 2.0, -3.0, 3.0, {1.0}, true},
      {"Norton-Beer, Kc = 0", kNortonBeerF3, 0.0, -3.0, 3.0, {1.0}, true},
      {"rectangle, Kc = 0", kRectangular, 0.0, -3.0, 3.0, {1.0}, false},
      {"Hamming, Kc = 0", kHamming, 1.0, -3.0, 3.0, {1.0}, false},
      {"Gauss 10%, Kc = 0", kGauss10, 0.0, -3.0, 3.0, {1.0}, false},
      {"Kaiser, k below 0", kKaiserBessel, 2.0, -1.0, 5.0, {-0.5, 1.0}, true},
      {"Kaiser, k beyond 2 Kc", kKaiserBessel, 2.0, 1.0, 5.0, {6.5}, true},
      {"Kaiser, an ulp beyond 2 Kc", kKaiserBessel, 2.0, 0.0, 12.77, {beyond}, false},
      {"Kaiser, w overflows I0", kKaiserBessel, 300.0, 2.5, 14.1, {3.0}, true},
      {"Gaussian, w overflows exp", kGaussian, -5000.0, 2.5, 14.1, {3.0}, true},
      {"Hamming, w = 0", kHamming, 0.0, 2.5, 14.1, {3.0}, true},
      {"Hamming, w < 0", kHamming, -1.0, 2.5, 14.1, {3.0}, true},
      {"Kmin not a number", kRectangular, 0.0, nan, 14.1, {3.0}, true},
      {"w infinite", kGaussian, kInf, 2.5, 14.1, {3.0}, true},
  };
  for (const DomainCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = KWindowError(c.type, c.x, c.w, c.kmin, c.kmax);
    EXPECT_EQ(!error.empty(), c.refused) << error;
    const auto exit = testing::CatchExit([&] { KWindow(c.type, c.x, c.w, c.kmin, c.kmax); });
    ASSERT_EQ(exit.has_value(), c.refused);
    if (exit) {
      EXPECT_EQ(exit->code, kExitDomain);
      EXPECT_NE(exit->message.find(error), std::string::npos);
    }
  }
  // The point on 2*Kc by rounding takes the end value.
  const std::vector<double> end = {beyond};
  EXPECT_EQ(KWindow(kKaiserBessel, end, 2.0, 0.0, 12.77)[0], 1.0 / BesselI0(2.0 * kPi));
}

TEST(RWindow, ZeroOutsideCosineEdgesFlatInside) {
  // Edges of width 0.5 on [1, 3]: binary fractions put the points exactly
  // on the edge boundaries.
  const std::vector<double> r = {0.5, 1.0, 1.125, 1.25, 1.5, 2.0, 2.5, 2.75, 3.0, 3.5};
  const std::vector<double> w = RWindow(r, 1.0, 3.0, 0.5);
  const std::vector<double> expected = {0.0, 0.0, 0.5 * (1 - std::cos(kPi / 4)), 0.5, 1.0,
                                        1.0, 1.0, 0.5, 0.0, 0.0};
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(r[i]);
    EXPECT_NEAR(w[i], expected[i], 1e-15);
  }
  EXPECT_EQ(w[1], 0.0);  // Rmin itself
  // A width above half the interval: the falling edge wins in the middle.
  const std::vector<double> mid = {1.385};
  EXPECT_NEAR(RWindow(mid, 1.0, 2.0, 0.8)[0], 0.5 * (1 + std::cos(kPi * 0.185 / 0.8)), 1e-15);
  // No width: the plain rectangle, 1 at both ends.
  const std::vector<double> ends = {1.0, 2.0};
  EXPECT_EQ(RWindow(ends, 1.0, 2.0, 0.0), (std::vector<double>{1.0, 1.0}));
}

}  // namespace
TEST(KWindowParameter, RefusedAsSoonAsTyped) {
  const struct {
    int type;
    double w;
    bool refused;
  } cases[] = {
      {kHamming, 1.0, false},      {kHamming, 0.0, true},       {kHamming, -0.5, true},
      {kKaiserBessel, 2.385, false}, {kKaiserBessel, 225.0, false}, {kKaiserBessel, 300.0, true},
      {kKaiserBessel, -300.0, true}, {kGaussian, -2.385, false},  {kGaussian, -2000.0, true},
      {kGaussian, std::nan(""), true}, {kRectangular, std::nan(""), false}, {5, 0.0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!KWindowParameterError(c.type, c.w).empty(), c.refused) << c.type << " " << c.w;
  }
}

}  // namespace tivro
