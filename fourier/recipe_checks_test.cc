/*
 * Drives every public check in recipe_checks through a table of cases, each pairing a call on a
 * shared fixture with a fragment of the expected refusal, or an empty fragment for acceptance. A
 * second test builds whole forward and back inputs that pass. It then adds faults ever earlier in
 * the dialogue, showing that ForwardError and BackError report the earliest fault.
 */
#include "fourier/recipe_checks.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tivro {
namespace {

// Infinity and NaN feed the finiteness refusals.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

// A signal on k = 3 .. 16 at 0.05 and its transform on R = 0 .. 6 at 0.02.
struct Fixture {
  std::vector<double> k, chi, r, re, im;
  Fixture() {
    // j = 0..260 gives 261 abscissae from 3 to 16 in steps of 0.05; k = 9.5 is the point j = 130.
    for (int j = 0; j <= 260; ++j) {
      k.push_back(3.0 + 0.05 * j);
      chi.push_back(0.385 * std::sin(2 * 2.385 * k.back()));
    }
    // i = 0..300 gives R = 0..6 at 0.02; re is a Gaussian peaked at 2.385 and im is half of it, so
    // the whole transform is finite and increasing in R.
    for (int i = 0; i <= 300; ++i) {
      r.push_back(0.02 * i);
      re.push_back(std::exp(-(r.back() - 2.385) * (r.back() - 2.385)));
      im.push_back(0.5 * re.back());
    }
  }
};

struct CheckCase {
  const char* what;
  std::function<std::string(const Fixture&)> check;
  const char* refusal;  // a piece of the expected message; "" = accepted
};

// Two window settings shared by the cases; the Kaiser one is what the window-domain refusals
// exercise.
const WindowSettings kRect{kRectangular, 0.0};
const WindowSettings kKaiser{kKaiserBessel, 2.385};

// Builds a table by moving in the abscissae and values, keeping the cases below on one line each.
Tabulated Table(std::vector<double> x, std::vector<double> y) { return {std::move(x), std::move(y)}; }

// The capacity cases rely on the default max_points printing as 100010: 0..1e4 at 0.02 is about
// 500001 points in R, and 0..16 at 1e-5 about 1.6 million in k.
const CheckCase kCases[] = {
    // The forward transform's R grid.
    {"R grid 0..6 at 0.02", [](auto&) { return RGridError(0, 6, 0.02); }, ""},
    {"dR = 0", [](auto&) { return RGridError(0, 6, 0); }, "dR must be larger than 0"},
    {"dR < 0", [](auto&) { return RGridError(0, 6, -0.02); }, "dR must be larger than 0"},
    {"R_max = R_min", [](auto&) { return RGridError(2.385, 2.385, 0.02); }, "R_max must be larger"},
    {"R_max < R_min", [](auto&) { return RGridError(6, 0, 0.02); }, "R_max must be larger"},
    {"a single point", [](auto&) { return RGridError(0, 0.009, 0.02); }, "at least dR/2"},
    {"two points at half a step", [](auto&) { return RGridError(0, 0.01, 0.02); }, ""},
    {"beyond the capacity", [](auto&) { return RGridError(0, 1e4, 0.02); }, "more than 100010"},
    {"R_max infinite", [](auto&) { return RGridError(0, kInf, 0.02); }, "finite"},
    {"dR not a number", [](auto&) { return RGridError(0, 6, kNan); }, "finite"},
    // The k interval of the forward transform.
    {"k interval 3..16", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kKaiser, 3, 16); }, ""},
    {"K_max = K_min", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kRect, 5, 5); },
     "K_max must be larger"},
    {"K_min beyond the last k", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kRect, 17, 20); },
     "beyond the last k"},
    {"no point inside", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kRect, 3.01, 3.04); },
     "No point"},
    {"one point inside", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kRect, 3.01, 3.06); },
     "Only one point"},
    {"interval past both ends", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kRect, 0, 40); },
     ""},
    {"Kaiser centred on 0",
     [](auto& f) { return KIntervalError(f.k, f.chi, 2, kKaiser, -16, 16); }, "must not be 0"},
    {"weighted signal overflows",
     [](auto& f) { return KIntervalError(f.k, f.chi, 400, kRect, 3, 16); }, "chi*k^400"},
    {"k not increasing",
     [](auto& f) {
       // Swapping two neighbours inside 3..16 makes k fall between them, within the kept interval.
       std::vector<double> k = f.k;
       std::swap(k[10], k[11]);
       return KIntervalError(k, f.chi, 2, kRect, 3, 16);
     },
     "must increase"},
    {"K_min not a number", [](auto& f) { return KIntervalError(f.k, f.chi, 2, kRect, kNan, 16); },
     "finite"},
    // Corrections on the kept k.
    {"amplitude and phases", [](auto& f) {
       // Both tables span 2..17, covering the signal's 3..16, and the amplitude stays between 0.5
       // and 0.8, so nothing is refused; no backscattering phase is given.
       return CorrectionsError(f.k, Table({2, 17}, {0.5, 0.8}),
                               PhaseCorrection{1, Table({2, 9, 17}, {0.1, 0.2, 0.4}), std::nullopt});
     }, ""},
    {"amplitude of one point",
     [](auto& f) { return CorrectionsError(f.k, Table({2}, {0.5}), std::nullopt); },
     "at least 2 points"},
    {"amplitude not increasing",
     [](auto& f) { return CorrectionsError(f.k, Table({2, 9, 9}, {1, 2, 3}), std::nullopt); },
     "must increase"},
    {"amplitude 0 at k = 9.5",
     [](auto& f) { return CorrectionsError(f.k, Table({3, 16}, {-6.5, 6.5}), std::nullopt); },
     "amplitude is 0"},
    {"backscattering phase infinite",
     [](auto& f) {
       // Only the backscattering phase is given; its last value is infinite, so its spline is not
       // finite at the kept k.
       return CorrectionsError(f.k, std::nullopt,
                               PhaseCorrection{0, std::nullopt, Table({2, 17}, {0, kInf})});
     },
     "backscattering atom phase is not finite"},
    // The back transform.
    {"transform", [](auto& f) { return TransformError(f.r, f.re, f.im); }, ""},
    {"transform of one point",
     [](auto& f) {
       // first(1) keeps one point in each of the three columns.
       return TransformError(std::span(f.r).first(1), std::span(f.re).first(1),
                             std::span(f.im).first(1));
     },
     "at least 2 points"},
    {"transform not increasing",
     [](auto& f) {
       std::vector<double> r = f.r;
       // A repeated R value breaks strict increase.
       r[5] = r[4];
       return TransformError(r, f.re, f.im);
     },
     "must increase"},
    {"transform not finite",
     [](auto& f) {
       std::vector<double> im = f.im;
       // NaN at 0-based index 7 is reported as point 8.
       im[7] = kNan;
       return TransformError(f.r, f.re, im);
     },
     "point 8"},
    {"R window 1.5..3.1", [](auto& f) { return RWindowError(f.r, 1.5, 3.1, 0.1); }, ""},
    {"R window reversed", [](auto& f) { return RWindowError(f.r, 3.1, 1.5, 0.1); },
     "R_max must be larger"},
    {"R window narrower than the fine step",
     [](auto& f) { return RWindowError(f.r, 2.385, 2.387, 0.1); }, "at least 0.0025"},
    {"R window of 3 fine steps", [](auto& f) { return RWindowError(f.r, 2.38, 2.395, 0.0); }, ""},
    {"R window beyond the capacity", [](auto& f) { return RWindowError(f.r, 0, 600, 0.1); },
     "must not exceed"},
    {"R window beside the transform", [](auto& f) { return RWindowError(f.r, 7, 8, 0.1); },
     "0 at every point"},
    {"R window width infinite", [](auto& f) { return RWindowError(f.r, 1, 2, kInf); }, "finite"},
    {"k grid 2..16", [](auto&) { return KGridError(2, 16, 0.05, 2, kKaiser); }, ""},
    {"k grid from 0, Kaiser", [](auto&) { return KGridError(0, 12.77, 0.05, 2, kKaiser); }, ""},
    {"dK = 0", [](auto&) { return KGridError(2, 16, 0, 2, kRect); }, "dK must be larger than 0"},
    {"K_max < K_min", [](auto&) { return KGridError(16, 2, 0.05, 2, kRect); }, "K_max must be larger"},
    {"k grid of one point", [](auto&) { return KGridError(2, 2.01, 0.05, 2, kRect); },
     "at least dK/2"},
    {"k grid beyond the capacity", [](auto&) { return KGridError(0, 16, 1e-5, 2, kRect); },
     "more than 100010"},
    {"k grid, Kaiser beyond 2 Kc", [](auto&) { return KGridError(-1, 5, 0.05, 2, kKaiser); },
     "Kaiser-Bessel window is defined only"},
    {"k^n*W underflows", [](auto&) { return KGridError(0.001, 1, 0.05, 300, kRect); },
     "times the window is 0"},
};

TEST(RecipeChecks, RefusalsAsATable) {
  const Fixture fixture;
  // SCOPED_TRACE labels any failure with the case's description.
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string message = c.check(fixture);
    // Acceptance needs exactly ""; a refusal is matched as a substring, so the surrounding wording
    // may change.
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
    }
  }
}

TEST(RecipeChecks, WholeRecipesReportTheFirstRefusalInDialogueOrder) {
  const Fixture f;
  ForwardInput forward;
  forward.k = f.k;
  forward.chi = f.chi;
  forward.power = 2;
  forward.window = kKaiser;
  forward.kmin = 3;
  forward.kmax = 16;
  forward.rmax = 6;
  forward.dr = 0.02;
  EXPECT_EQ(ForwardError(forward), "");
  // dR = 0 is the only fault, so the R grid refusal appears.
  forward.dr = 0;
  EXPECT_NE(ForwardError(forward).find("dR"), std::string::npos);
  // This amplitude runs from -6.5 at k = 3 to 6.5 at k = 16 and, as the table case shows, is 0 at
  // the kept k = 9.5; corrections precede the R grid, so this refusal displaces the dR one.
  forward.amplitude = Table({3, 16}, {-6.5, 6.5});
  EXPECT_NE(ForwardError(forward).find("amplitude is 0"), std::string::npos);
  // K_max = 2 below K_min = 3 fails the k interval, checked before the corrections.
  forward.kmax = 2;
  EXPECT_NE(ForwardError(forward).find("K_max"), std::string::npos);

  BackInput back;
  back.r = f.r;
  back.re = f.re;
  back.im = f.im;
  back.rmin = 1.5;
  back.rmax = 3.1;
  back.r_width = 0.1;
  back.kmin = 3;
  back.kmax = 16;
  back.dk = 0.05;
  back.power = 2;
  back.window = kKaiser;
  EXPECT_EQ(BackError(back), "");
  // A negative dK fails only the k grid, the last check.
  back.dk = -1;
  EXPECT_NE(BackError(back).find("dK"), std::string::npos);
  // R_max = 1 below R_min = 1.5 fails the R window, reported ahead of dK.
  back.rmax = 1;
  EXPECT_NE(BackError(back).find("R_max"), std::string::npos);
  // Only r shrinks, leaving re and im longer; either fault alone fails the transform check, which
  // runs first.
  back.r.resize(1);
  EXPECT_NE(BackError(back).find("at least 2 points"), std::string::npos);
}

}  // namespace
}  // namespace tivro
