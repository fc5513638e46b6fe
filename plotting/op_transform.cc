/*
 * Applies the element-wise functions of option 13 and the axis conversions of option 16 to a copy
 * of a curve. TransformAxis picks x or y by type, and ChangeScale rewrites x only. Both return at
 * the first point that cannot be converted, and Finished then refuses any non-finite result. The
 * two options print the menu and read the type, slot and parameter. They then either hand the
 * refusal to RefuseOperation or write the new curve back into the same slot through StoreCurve.
 */
#include "plotting/op_transform.h"

#include <cmath>
#include <numbers>

#include "platform/cp437.h"
#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {
namespace {

// Base-10 logarithm and power go through e: log10 a = ln a / ln 10, and 10^a = e^(a ln 10).
constexpr double kLn10 = 2.302585092994046;
constexpr double kPi = std::numbers::pi;
// E - E0 = k^2 hbar^2/2m with hbar^2/2m = 3.81 eV A^2.
constexpr double kEnergyPerK2 = 7.62 / 2;

std::string PointText(int i) { return " at point " + std::to_string(i + 1); }

Checked<Curve> Finished(Curve c) {
  std::string why = NotFinite(c, "the spectrum");
  return {std::move(c), why};
}

}  // namespace

Checked<Curve> TransformAxis(Curve c, int t, int p) {
  // Types outside 1..14 return the curve with an empty reason, so the call succeeds and changes
  // nothing.
  if (t < 1 || t > 14) return {c, ""};
  const bool on_x = t == 3 || t == 4 || t == 7 || t == 8 || t == 9 || t == 11 || t == 13;
  std::vector<double>& v = on_x ? c.x : c.y;
  const char* axis = on_x ? "x" : "y";
  for (std::size_t i = 0; i < v.size(); ++i) {
    double& a = v[i];
    // Because c is a copy, values already converted before a refusal never reach the caller.
    if ((t == 1 || t == 3 || t == 5 || t == 7) && !(a > 0)) {
      return Fail<Curve>(std::string(axis) + " = " + std::to_string(a) + PointText(static_cast<int>(i)) +
                         " is not positive: it has no logarithm.");
    }
    switch (t) {
      case 1: case 3: a = std::log(a); break;
      case 2: case 4: a = std::exp(a); break;
      case 5: case 7: a = std::log(a) / kLn10; break;
      case 6: case 8: a = std::exp(a * kLn10); break;
      case 9: case 10: a = RealPower(a, p); break;
      case 11: case 12: a = ArcSin(a); break;
      // Only 13 and 14 reach the default.
      default: a = std::fabs(a);
    }
  }
  return Finished(std::move(c));
}

Checked<Curve> ChangeScale(Curve c, int o, double value) {
  if (o < 1 || o > 6) return {c, ""};
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    double& x = c.x[i];
    // x is read as 2theta in degrees: x pi/360 is theta in radians, so 60 gives sin 30 deg = 0.5.
    const double sin_theta = std::sin(x * kPi / 360);
    // E equal to E0 is allowed and gives k = 0.
    if (o == 1 && x < value) {
      return Fail<Curve>("E = " + std::to_string(x) + " eV" + PointText(static_cast<int>(i)) +
                         " lies below E0: it has no real k (delete such points with option 18).");
    }
    if ((o == 5 && sin_theta == 0) || (o == 6 && x == 0)) {
      return Fail<Curve>(std::string(o == 5 ? "2Theta = 0" : "d = 0") + PointText(static_cast<int>(i)) +
                         " has no value on the new scale.");
    }
    switch (o) {
      // E = 9003.81 with E0 = 9000 gives sqrt(3.81 / 3.81) = 1.
      case 1: x = std::sqrt((x - value) / kEnergyPerK2); break;
      case 2: x = x * x * kEnergyPerK2 + value; break;
      case 3: x = 4 * kPi * sin_theta / value; break;
      case 4: x = ArcSin(x * value / (4 * kPi)) * 360 / kPi; break;
      case 5: x = value / (2 * sin_theta); break;
      // ArcSin gives pi/2 for arguments above 1, so d = lambda/4 maps to 180 degrees.
      default: x = ArcSin(value / (2 * x)) * 360 / kPi;
    }
  }
  return Finished(std::move(c));
}

void TransformOption(GraphSession& s) {
  for (const char* line : {"Enter type of the transformation:", "   1 - Y -> Ln(Y)          2 - Y -> Exp(Y) ",
                           "   3 - X -> Ln(X)          4 - X -> Exp(X) ", "   5 - Y -> Log(Y)         6 - Y -> 10^Y   ",
                           "   7 - X -> Log(X)         8 - X -> 10^X   ", "   9 - X -> X^n           10 - Y -> Y^n    ",
                           "  11 - X -> arcsin(X)     12 - Y -> arcsin(Y) ", "  13 - X -> |X|           14 - Y -> |Y| "}) {
    s.con.WriteLine(line);
  }
  const int t = AskInt(s.con, "");
  const int n = AskSlot(s, "Enter memory number with data: ");
  if (!s.memory[n].occupied) return;
  int p = 0;
  if (t == 9 || t == 10) p = AskInt(s.con, " Enter integer power n: ");
  const Checked<Curve> r = TransformAxis(CurveOf(s.memory[n]), t, p);
  if (!r.ok()) return RefuseOperation(s, r.why);
  StoreCurve(s, n, r.value);
}

void ScaleChangeOption(GraphSession& s) {
  const int n = AskSlot(s, "Enter memory number: ");
  if (!s.memory[n].occupied) return;
  for (const char* line : {"Enter option:", " 1: E -> k", " 2: k -> E", " 3: 2Theta -> Q", " 4: Q -> 2Theta",
                           " 5: 2Theta -> d", " 6: d -> 2Theta"}) {
    s.con.WriteLine(line);
  }
  const int o = AskInt(s.con, "");
  // Any o other than 1 and 2 asks for lambda, even out of range, where ChangeScale then changes
  // nothing.
  const double value = o == 1 || o == 2 ? AskReal(s.con, "Enter Eo  (in eV): ")
                                        : AskReal(s.con, std::string("Enter Lambda (in ") + kAngstrom + "): ");
  const Checked<Curve> r = ChangeScale(CurveOf(s.memory[n]), o, value);
  if (!r.ok()) return RefuseOperation(s, r.why);
  StoreCurve(s, n, r.value);
}

}  // namespace tivro::graph
