// The operations run from the menu on a fake console: what each writes
// where, the faults mended in the result slots, and refusals that leave
// memory as it was and the program running.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plotting/op_testing.h"

namespace tivro::graph {
namespace {

using testing::OpSession;
using testing::Sampled;

// Five knots; y[2] = 4 at x = 2 is the point that several tests check.
Curve Parabola() {  // x = 0..4, y = x^2
  return Sampled(0, 1, 5, [](double x) { return x * x; });
}
// Forty-one points from 0 to 4, all inside Parabola's range, so interpolating from slot 1 onto
// this grid never extrapolates.
Curve FineGrid(double y = 1) {  // x = 0, 0.1 ... 4
  return Sampled(0, 0.1, 41, [y](double) { return y; });
}

// Equality is exact, so a refused operation must leave every value bit-for-bit, not merely close.
// The size check comes first as an ASSERT, so the loop cannot index past the shorter curve.
void ExpectSame(const Curve& a, const Curve& b) {
  ASSERT_EQ(a.x.size(), b.x.size());
  for (std::size_t i = 0; i < a.x.size(); ++i) {
    EXPECT_EQ(a.x[i], b.x[i]);
    EXPECT_EQ(a.y[i], b.y[i]);
  }
}

// Impossible input at the prompts of one option: one line saying why, the
// slots as they were, the program back at the menu (Quit ends it with 0).
TEST(OperationRefusals, LeaveMemoryAndTheProgramAsTheyWere) {
  // Runs over x = -2 to 2 with y = x, so it holds negative abscissae, negative values and a zero.
  const Curve negative = Sampled(-2, 1, 5, [](double x) { return x; });
  // Three points are fewer than the 5 or 7 that options 30 and 21 need.
  const Curve few = Sampled(0, 1, 3, [](double x) { return x; });
  // e^1000 is beyond the largest double, so exponentiating this curve overflows.
  const Curve huge = Sampled(0, 1, 5, [](double) { return 1000.0; });
  // script is typed from the menu onward; said is a fragment that the transcript must contain.
  struct Case {
    const char* what;
    Curve slot1;
    std::string script;
    std::string said;
  } cases[] = {
      {"x^0.5 of a negative x (option 10)", negative, "10\n1\n0.5\n", "is not a real number"},
      {"ln of a negative y (option 13)", negative, "13\n1\n1\n", "has no logarithm"},
      {"log of x = 0 (option 13)", Sampled(0, 1, 5, [](double x) { return x; }), "13\n7\n1\n", "has no logarithm"},
      {"exp overflowing (option 13)", huge, "13\n2\n1\n", "not be a finite number"},
      {"E below E0 (option 16)", few, "16\n1\n1\n1.5\n", "below E0"},
      {"seven-point smoothing of 3 points (option 21)", few, "21\n1\n1\n1\n", "needs 7"},
      {"de-noising 3 points (option 30)", few, "30\n1\n1\n3\n", "at least 5"},
      {"interval without points (option 18)", few, "18\n1\n1\n10 20\n1\n", "No point lies"},
      {"deleting every point (option 18)", few, "18\n1\n1\n-1 9\n1\n", "empty spectrum"},
      {"division by A = 0 (option 7)", few, "7\nD1\n1\n1\n0\n", "A = 0"},
      {"sigma 0 (option 27)", few, "27\n1\n1\n1\n0\n", "Sigma must be positive"},
      {"kernel 2 (option 27)", few, "27\n1\n1\n2\n0.1\n", "The kernel is 1"},
      {"power 12 (option 23)", few, "23\n1\n1\n1\n12\n", "from 0 to 11"},
      {"form 3 (option 26)", few, "26\n1\n1\n3\n1 2 1\n", "The form is 1 or 2"},
      {"Gaussian of width 0 (option 19)", few, "19\n1\n2\n0 0 1\n", "width of 0"},
      {"moments of a zero weight (option 28)", Sampled(0, 1, 5, [](double) { return 0.0; }), "28\n1\n0 4\n",
       "no weight"},
      {"integral of nothing (option 20)", few, "20\n1\n5 9\n", "no width"},
      {"derivative of one point (option 24)", Sampled(0, 1, 1, [](double) { return 1.0; }), "24\n1\n1\n",
       "at least 2"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh session, so no refusal can depend on an earlier case.
    OpSession s;
    s.Put(1, c.slot1, "kept");
    ASSERT_EQ(s.Run(c.script), 0) << c.what << "\n" << s.Transcript();
    EXPECT_TRUE(s.Says(c.said)) << c.what << "\n" << s.Transcript();
    EXPECT_TRUE(s.Says("Nothing in memory was changed.")) << c.what;
    // Content, name and occupancy are all compared, and Occupied listing only slot 1 shows that no
    // result slot was filled either.
    ExpectSame(s.Points(1), c.slot1);
    EXPECT_EQ(s.Slot(1).name, "kept") << c.what;
    EXPECT_EQ(s.Memory().Occupied(), std::vector<int>{1}) << c.what;
  }
}

TEST(OperationRefusals, MemoryNumbersOutsideOneToTwentyAreAskedAgain) {
  OpSession s;
  s.Put(3, Sampled(0, 1, 4, [](double x) { return x; }));
  // Option 9 is A*y + B. The slot numbers 0, 21 and -3 are refused, 3 is accepted, then A = 2 and
  // B = 1 follow. Slot 3 holds y = x at x = 0..3, so y[3] = 3 becomes 7.
  ASSERT_EQ(s.Run("9\n0\n21\n-3\n3\n2 1\n"), 0) << s.Transcript();
  EXPECT_TRUE(s.Says("Memory numbers run from 1 to 20."));
  EXPECT_DOUBLE_EQ(s.Points(3).y[3], 7.0);  // 2 y + 1
}

TEST(OperationRefusals, UnoccupiedOperandsChangeNothing) {
  // Every script names an empty slot, 2 or 3, as an operand, while slot 1 holds the parabola.
  for (const char* script : {"5\n1\n2\n", "7\nA1\n2\n3\n1\n", "9\n2\n2 1\n", "11\n1\n2\n", "17\n2\n",
                             "20\n2\n", "24\n2\n1\n", "29\n1\n2\n3\n"}) {
    OpSession s;
    s.Put(1, Parabola(), "one");
    ASSERT_EQ(s.Run(script), 0) << script << s.Transcript();
    // The check is that no result slot appears and slot 1 keeps its exact points.
    EXPECT_EQ(s.Memory().Occupied(), std::vector<int>{1}) << script;
    ExpectSame(s.Points(1), Parabola());
  }
}

// The result slot may be an operand: every operand is copied first.  The
// spline through x = 0..4, y = x^2 is exact for the parabola, so its
// values on 0, 0.1 ... 4 are x^2 (16 at x = 4, not 43 from reading the
// knots while they are overwritten).
TEST(ResultSlots, MayBeAnOperandOfTheirOwnOperation) {
  struct Case {
    const char* what;
    std::string script;
    int result;
    // expected gives the result's y at each x of the 41-point grid.
    double (*expected)(double);
  } cases[] = {
      {"11: slot 1 onto the grid of 2", "11\n1\n2\n", 1, [](double x) { return x * x; }},
      {"7: grid + parabola into the parabola's slot", "7\nA2\n1\n1\n1\n", 1, [](double x) { return x * x - 5; }},
      {"18: noise reduction into the back-FT slot", "18\n2\n2\n1\n1\n0\n", 1, [](double x) { return x * x; }},
  };
  for (const Case& c : cases) {
    OpSession s;
    s.Put(1, Parabola());
    s.Put(2, FineGrid(-5));
    // 41 points prove the result took slot 2's fine grid rather than slot 1's five knots.
    ASSERT_EQ(s.Run(c.script), 0) << c.what << s.Transcript();
    const Curve r = s.Points(c.result);
    ASSERT_EQ(r.size(), 41) << c.what;
    for (int i = 0; i < 41; ++i) {
      EXPECT_NEAR(r.y[static_cast<std::size_t>(i)], c.expected(0.1 * i), 1e-12) << c.what << " at " << 0.1 * i;
    }
  }
}

TEST(ResultSlots, VictoreenResultOverItsOwnData) {
  OpSession s;
  // y = 2 + 3e12/E^3 over 8000..9000 eV: form 2 recovers A = 2, B = 3e12.
  s.Put(4, Sampled(8000, 10, 101, [](double E) { return 2 + 3e12 / (E * E * E); }));
  ASSERT_EQ(s.Run("26\n4\n4\n2\n8000 8500 5\nk"), 0) << s.Transcript();
  EXPECT_EQ(s.Slot(4).name, "Vict of # 4");
  // (8500 - 8000) / 5 + 1 = 101 points, so the fit read slot 4 before the grid overwrote it.
  ASSERT_EQ(s.Slot(4).count, 101);
  for (int i = 0; i <= 100; ++i) {
    const double E = 8000 + 5 * i;
    EXPECT_NEAR(s.Points(4).y[static_cast<std::size_t>(i)], 2 + 3e12 / (E * E * E), 1e-9);
  }
  EXPECT_TRUE(s.Says("Coefficients are:   A= 2.0000000000"));
}

TEST(Arithmetic, NamesLooksAndLeftOutDivisors) {
  OpSession s;
  // Slot 1 is y = 3 on 41 points and slot 2 is zero at x = 2. The script divides slot 1 by 2 times
  // slot 2 into slot 3.
  s.Put(1, FineGrid(3));
  s.Put(2, Sampled(0, 1, 5, [](double x) { return x - 2; }));  // 0 at x = 2
  // A figure of 0 must become figure 2 when the result is stored.
  s.Memory()[3].figure = 0;
  ASSERT_EQ(s.Run("7\nD1\n2\n3\n2\n"), 0) << s.Transcript();
  const MemorySlot& r = s.Slot(3);
  EXPECT_EQ(r.name, "1_D_2");
  EXPECT_EQ(r.colour, SlotColour(3));
  EXPECT_EQ(r.figure, 2);
  // 41 grid points minus the one at x = 2, where the divisor is 0, leave 40.
  ASSERT_EQ(r.count, 40);
  EXPECT_TRUE(s.Says("1 point(s) left out: A * spectrum2 is 0 there."));
  EXPECT_TRUE(s.Says(" Spectrum1 / ( A * Spectrum2 ) = Spectrum3 \n"));
  for (int i = 0; i < 40; ++i) {
    const double x = r.x[static_cast<std::size_t>(i)];
    EXPECT_NE(x, 2.0);
    // At x = 0, 3 / (2 (0 - 2)) = -0.75.
    EXPECT_NEAR(r.y[static_cast<std::size_t>(i)], 3 / (2 * (x - 2)), 1e-9) << x;
  }
  s.Put(12, FineGrid(1));
  // This adds slot 1 into slot 12, which is also an operand, to exercise the name built from a
  // two-digit slot number.
  ASSERT_EQ(s.Run("7\nA12\n1\n12\n1\n"), 0);
  EXPECT_EQ(s.Slot(12).name, "<_A_1");  // 12: the third character after 9
}

TEST(Ratio, OptionFivePrintsTheCorrectedLabelAndTheFittedValues) {
  OpSession s;
  // ln(A2/A1) = 0.2 - 2 * 0.003 k^2 exactly: delta C2 = 0.003, C4 = 0.
  const Curve ref = Sampled(2, 0.05, 261, [](double k) { return std::exp(-0.01 * k * k); });
  Curve second = ref;
  // With ref = exp(-0.01 k^2) on 261 points from k = 2 to 15, this makes ln of the ratio exactly
  // 0.2 - 0.006 k^2.
  for (std::size_t i = 0; i < ref.x.size(); ++i) second.y[i] = ref.y[i] * std::exp(0.2 - 0.006 * ref.x[i] * ref.x[i]);
  s.Put(1, ref);
  s.Put(2, second);
  ASSERT_EQ(s.Run("5\n1\n2\n3 14\nkk"), 0) << s.Transcript();
  EXPECT_TRUE(s.Says("Xmin=  2.000000000000000E+000  Xmax= 1.500000000000000E+001 1/A\n"));
  EXPECT_TRUE(s.Says("\nRESULTS:\n\n Ln[(N2*R1^2)/(N1*R2^2)] + delta C0 =  2.00000E-001.\n")) << s.Transcript();
  EXPECT_TRUE(s.Says(" delta C2 = Sigma2^2-Sigma1^2=  3.00000E-003 A^2.\n"));
  EXPECT_TRUE(s.Says(" delta C4 = "));
  EXPECT_TRUE(s.Says(" A^4.\n\n           Press any key"));
}

TEST(Ratio, OptionSixPrintsDeltaRAndC3) {
  OpSession s;
  const Curve ref = Sampled(2, 0.05, 261, [](double k) { return 2 * k * 2.5 - 1; });
  Curve second = ref;
  // Adds 2 k times 0.1, so the difference is linear in k with delta R = 0.1.
  for (std::size_t i = 0; i < ref.x.size(); ++i) second.y[i] += 2 * ref.x[i] * 0.1;
  s.Put(1, ref);
  s.Put(2, second);
  ASSERT_EQ(s.Run("6\n1\n2\n3 14\nkk"), 0) << s.Transcript();
  EXPECT_TRUE(s.Says(" delta C1 = R2-R1 =  1.00000E-001 A.\n")) << s.Transcript();
  EXPECT_TRUE(s.Says(" delta C3 = "));
}

TEST(Corrections, OneOrAllSlotsByTheKeyTyped) {
  OpSession s;
  s.Put(2, Sampled(1, 1, 3, [](double) { return 0.0; }));
  s.Put(5, Sampled(1, 1, 3, [](double) { return 0.0; }));
  // Option 8 with 0.5, answered y, corrects every occupied slot. At point 2, k = 3 and y = 0 - 2 *
  // 3 * 0.5 = -3.
  ASSERT_EQ(s.Run("8\n0.5\ny"), 0);  // y -= 2 k R on both
  EXPECT_DOUBLE_EQ(s.Points(2).y[2], -3.0);
  EXPECT_DOUBLE_EQ(s.Points(5).y[2], -3.0);
  // Answered n and then 5, only slot 5 changes: -3 becomes -6.
  ASSERT_EQ(s.Run("8\n0.5\nn5\n"), 0);
  EXPECT_DOUBLE_EQ(s.Points(2).y[2], -3.0);
  EXPECT_DOUBLE_EQ(s.Points(5).y[2], -6.0);
  // The key is echoed upper-cased, and any key but y or Y leaves x as it was.
  ASSERT_EQ(s.Run("12\n2 1\nq"), 0);  // any other key: nothing
  EXPECT_DOUBLE_EQ(s.Points(5).x[2], 3.0);
  EXPECT_TRUE(s.Says("?(y/n) Q\n"));
  // Upper-case Y is accepted. Here x becomes 2x + 1 on both slots, so 3 becomes 7 and 1 becomes 3.
  ASSERT_EQ(s.Run("12\n2 1\nY"), 0);
  EXPECT_DOUBLE_EQ(s.Points(2).x[2], 7.0);
  EXPECT_DOUBLE_EQ(s.Points(5).x[0], 3.0);
}

TEST(Corrections, CascadeShiftsTheIthOccupiedSlotByIMinusOneSteps) {
  OpSession s;
  for (int n : {2, 5, 9}) s.Put(n, Sampled(0, 1, 3, [](double) { return 1.0; }));
  // Slots 2, 5 and 9 are the first, second and third occupied, shifted by 0, 1 and 2 steps of 0.5.
  ASSERT_EQ(s.Run("14\n1 0.5\n"), 0);
  EXPECT_DOUBLE_EQ(s.Points(2).y[0], 1.0);
  EXPECT_DOUBLE_EQ(s.Points(5).y[1], 1.5);
  EXPECT_DOUBLE_EQ(s.Points(9).y[2], 2.0);
}

TEST(Sorting, UnionOfTheListedSlotsEvenWhenTheResultIsListed) {
  OpSession s;
  s.Put(3, Curve{{5, 1, 3}, {50, 10, 30}});
  s.Put(4, Curve{{4, 2}, {40, 20}});
  // The result slot 3 is listed, 25 is refused and re-asked, and 0 ends the list. Both slots are
  // read before slot 3 is overwritten.
  ASSERT_EQ(s.Run("15\n3\n3\n4\n25\n0\n"), 0) << s.Transcript();
  const Curve r = s.Points(3);
  // Five points sorted by x, each y kept with its x.
  EXPECT_EQ(r.x, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r.y, (std::vector<double>{10, 20, 30, 40, 50}));
  EXPECT_EQ(s.Slot(3).name, "sort-result");
  EXPECT_TRUE(s.Says("Memory numbers run from 1 to 20 (0 ends the list)."));
}

TEST(Elimination, DeletesOrSetsTheInterval) {
  OpSession s;
  s.Put(1, Sampled(1, 1, 10, [](double x) { return x; }));
  // Mode 1 deletes x = 3, 4 and 5 in 2.5..5.5.
  ASSERT_EQ(s.Run("18\n1\n1\n2.5 5.5\n1\n"), 0) << s.Transcript();
  EXPECT_EQ(s.Points(1).x, (std::vector<double>{1, 2, 6, 7, 8, 9, 10}));
  // Mode 0 sets y to -1 for x = 6 and 7, so both interval ends are included.
  ASSERT_EQ(s.Run("18\n1\n1\n6 7\n0\n-1\n"), 0) << s.Transcript();
  EXPECT_EQ(s.Points(1).y, (std::vector<double>{1, 2, -1, -1, 8, 9, 10}));
}

TEST(Denoise, DropsASpikeAlsoWhenTheResultIsTheData) {
  OpSession s;
  Curve c = Sampled(0, 0.1, 50, [](double x) { return std::sin(x); });
  // Sine on 50 points with one spike at index 20. The result must lose exactly that point while
  // reading its own slot.
  c.y[20] += 1;  // a spike
  s.Put(7, c, "chi");
  s.Memory()[7].figure = 0;
  ASSERT_EQ(s.Run("30\n7\n7\n3\n"), 0) << s.Transcript();
  const Curve r = s.Points(7);
  ASSERT_EQ(r.size(), 49);
  EXPECT_EQ(std::count(r.x.begin(), r.x.end(), c.x[20]), 0);
  EXPECT_EQ(s.Slot(7).name, "_chi");
  EXPECT_EQ(s.Slot(7).figure, 2);
}

TEST(Printed, ResultLinesInTheirLayouts) {
  OpSession s;
  // Five ones from 0 to 2, so the integral over -3..9 is the width 2 and the centre of gravity is
  // 1.
  s.Put(1, Sampled(0, 0.5, 5, [](double) { return 1.0; }));
  s.Put(5, Sampled(0, 1, 6, [](double x) { return 2 * x + 1; }));
  ASSERT_EQ(s.Run("20\n1\n-3 9\nk"), 0);
  EXPECT_TRUE(s.Says("Integral=  2.000000000000000E+000   Center of gravity=  1.000000000000000E+000\nPress any key\n"))
      << s.Transcript();
  // Fits 2x + 1 from slot 5 with power 1 onto slot 1's grid, so point 2 lies at x = 1.
  ASSERT_EQ(s.Run("23\n5\n6\n1\n1\nk"), 0);
  EXPECT_TRUE(s.Says(" RESULT:\n Y(x) =  1.00000E+000 +  2.00000E+000 x^ 1\n")) << s.Transcript();
  EXPECT_EQ(s.Slot(6).name, "LSF^ 1 of  5");
  EXPECT_NEAR(s.Points(6).y[2], 3.0, 1e-12);  // at x = 1 of slot 1
  // Comparing slot 5 with itself makes every sum and A zero.
  ASSERT_EQ(s.Run("22\n5\n5\nk"), 0);
  EXPECT_TRUE(s.Says("Summa[(Y1-Y2)^2] =  0.000000000000000E+000\n"));
  EXPECT_TRUE(s.Says("Summa[(Y1-{Y2+A})^2] =  0.000000000000000E+000   A =  0.000000000000000E+000\n"));
  // A symmetric distribution: mean 1, M1 = M3 = 0.
  s.Put(8, Curve{{0, 0.5, 1, 1.5, 2}, {1, 2, 4, 2, 1}});
  ASSERT_EQ(s.Run("28\n8\n0 2\nk"), 0);
  EXPECT_TRUE(s.Says("Weighted mean value:   1.0000 \x8F.\n")) << s.Transcript();
  EXPECT_TRUE(s.Says("The first  central moment M1:   0.00000 \x8F.     M1=0 for a Gaussian\n"));
  EXPECT_TRUE(s.Says("The third  central moment M3:   0.00000 \x8F^3.   M3=0 for a Gaussian\n"));
  EXPECT_TRUE(s.Says("Obliquity (Obl=M3/M2^3/2):   0.00000.   Obl=0 for a Gaussian !\n"));
}

TEST(Names, OfTheResultSlots) {
  OpSession s;
  s.Put(3, Sampled(0, 0.1, 30, [](double x) { return x * x; }), "data");
  // Runs four options in one script: smoothing into 4, derivative into 5, convolution into 6 and
  // noise reduction into 7.
  ASSERT_EQ(s.Run("21\n3\n4\n2\n" "24\n3\n5\n" "27\n3\n6\n1\n0.2\n" "18\n2\n3\n4\n7\n0.1\n"), 0) << s.Transcript();
  EXPECT_EQ(s.Slot(4).name, "Smoothed # 3");
  EXPECT_EQ(s.Slot(5).name, "Deriv of  3");
  EXPECT_EQ(s.Slot(6).name, "Conv of # 3");
  EXPECT_EQ(s.Slot(7).name, "3_n.r._4");
}

// Whatever is typed at every prompt of every option, the program goes on
// (until the input ends: 111) and every spectrum in memory stays a
// spectrum: points of finite value, as many as its count.
TEST(AnyInput, NeverEndsTheProgramNorSpoilsMemory) {
  // Two points share x = 1.
  const Curve repeated{{0, 1, 1, 2, 3}, {1, 2, 3, 4, 5}};  // no spline through it
  // Nine points from -2 to 2; y = x - 0.5 takes both signs and is 0 at x = 0.5.
  const Curve negative = Sampled(-2, 0.5, 9, [](double x) { return x - 0.5; });
  for (int option = 5; option <= 30; ++option) {
    // The answers cover zero, signs, slot numbers past 20, near-overflow magnitudes, a subnormal
    // and fractions.
    for (const char* answer : {"0", "1", "-1", "2", "3", "21", "1e308", "-1e308", "1e-320", "0.5", "-0.5"}) {
      OpSession s;
      s.Put(1, Parabola());
      s.Put(2, negative);
      s.Put(3, repeated);
      std::string script = std::to_string(option) + "\n";
      // Twelve copies of the same answer fill every prompt an option asks; whatever is left goes
      // to the menu.
      for (int i = 0; i < 12; ++i) script += std::string(answer) + "\n";
      const int code = s.Run(script);
      EXPECT_TRUE(code == 0 || code == 111) << "option " << option << " answers " << answer << ": code " << code;
      for (int n = 1; n <= kSlots; ++n) {
        const MemorySlot& slot = s.Slot(n);
        if (!slot.occupied) continue;
        ASSERT_GE(slot.count, 1) << option << " " << answer << " memory " << n;
        // Count must not exceed either stored vector, so reading count points is in range.
        ASSERT_LE(static_cast<std::size_t>(slot.count), std::min(slot.x.size(), slot.y.size()));
        for (std::size_t i = 0; i < static_cast<std::size_t>(slot.count); ++i) {
          ASSERT_TRUE(std::isfinite(slot.x[i]) && std::isfinite(slot.y[i]))
              << "option " << option << " answers " << answer << " memory " << n << " point " << i + 1;
        }
      }
      // Answers left over reach the menu, where 2 is "Clear memory".
      if (std::string(answer) != "2") {
        // The three slots must still be occupied, since no option may clear an operand.
        for (int n : {1, 2, 3}) EXPECT_TRUE(s.Slot(n).occupied) << option << " " << answer;
      }
    }
  }
}

// The in-place corrections and the other options not run above, each from
// the menu with the value it must leave at one point (slot 1: y = x^2 at
// x = 0..4, slot 2: y = 0.5).
TEST(FromTheMenu, EachOptionChangesItsSlot) {
  struct Case {
    const char* what;
    std::string script;
    int slot;
    // point is the index checked in the result.
    std::size_t point;
    double expected;
  } cases[] = {
      {"9: A*y+B", "9\n1\n-2 0.5\n", 1, 2, -2 * 4 + 0.5},
      {"10: x^-1", "10\n1\n-1\n", 1, 2, 4.0 / 2},
      {"17: Debye-Waller", "17\n1\n0.01\n", 1, 2, 4 * std::exp(-0.02 * 4)},
      {"19: Gaussian", "19\n1\n2\n3 1 1\n", 1, 3, 0.3989422804014327},
      {"19: RDF", "19\n1\n4\n0.01\n1.5\n2.5\n", 1, 50, 4 / (0.1 * std::sqrt(2 * std::numbers::pi))},
      {"25: core hole", "25\n1\n0.5\n2\n", 1, 2, 4 * std::exp(-1.0)},
      {"29: A sin P into 3", "29\n1\n2\n3\n", 3, 2, 4 * std::sin(0.5)},
      {"13: 10^y", "13\n6\n1\n", 1, 1, 10.0},
      {"16: k -> E", "16\n1\n2\n100\n", 1, 2, 4 * 3.81 + 100},
  };
  for (const Case& c : cases) {
    OpSession s;
    s.Put(1, Sampled(0, 1, 5, [](double x) { return x * x; }));
    s.Put(2, Sampled(0, 1, 5, [](double) { return 0.5; }));
    ASSERT_EQ(s.Run(c.script), 0) << c.what << s.Transcript();
    const Curve r = s.Points(c.slot);
    ASSERT_GT(r.x.size(), c.point) << c.what;
    // Option 16 changes the abscissa, so its case reads x; every other case reads y.
    const double got = std::string(c.what).rfind("16", 0) == 0 ? r.x[c.point] : r.y[c.point];
    // The tolerance scales with the expected value, for example 1.5e-11 at 15.24 for option 16.
    EXPECT_NEAR(got, c.expected, 1e-12 * (1 + std::fabs(c.expected))) << c.what;
  }
}

}  // namespace
}  // namespace tivro::graph
