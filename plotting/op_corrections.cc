/*
 * Applies point-by-point corrections to stored spectra. Each option asks for its parameters,
 * builds a corrected copy through one of the pure transforms, and stores it through StoreAll.
 * OneOrAll and CascadeOption gather results for several slots in a map keyed by slot number, and
 * StoreAll checks every entry before writing any of them, so the chosen slots change together or
 * not at all. Only MultiplyByPower refuses by itself; the other transforms are refused only by
 * Storable, for example when a value is not finite.
 */
#include "plotting/op_corrections.h"

#include <cmath>
#include <functional>
#include <map>

#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {
namespace {

// New contents for several slots, stored only when every one is storable:
// one refused slot leaves all of them as they were.
void StoreAll(GraphSession& s, const std::map<int, Checked<Curve>>& results) {
  // A failed change reports its own reason; a successful one is still checked for point count and
  // finiteness, which catches an exp overflow, for instance.
  for (const auto& [n, r] : results) {
    std::string why = r.ok() ? Storable(r.value, "for memory " + std::to_string(n)) : r.why;
    if (!why.empty()) return RefuseOperation(s, why);
  }
  for (const auto& [n, r] : results) StoreCurve(s, n, r.value);
}

using Change = std::function<Checked<Curve>(Curve)>;

// One occupied slot, or every occupied slot (the question of options 8
// and 12; any key other than Y or N changes nothing).
void OneOrAll(GraphSession& s, const Change& change) {
  const char key = AskKeyEcho(s, "Do you want to apply this correction to all data ?(y/n) ");
  std::map<int, Checked<Curve>> results;
  if (key == 'N') {
    const int n = AskSlot(s, "Enter memory number: ");
    // An empty slot adds nothing to the map, so StoreAll then writes nothing and says nothing.
    if (s.memory[n].occupied) results[n] = change(CurveOf(s.memory[n]));
  } else if (key == 'Y') {
    for (int n : s.memory.Occupied()) results[n] = change(CurveOf(s.memory[n]));
  }
  StoreAll(s, results);
}

void OneSlot(GraphSession& s, int n, const Checked<Curve>& r) { StoreAll(s, {{n, r}}); }

Checked<Curve> Ok(Curve c) { return {std::move(c), ""}; }

}  // namespace

Curve Subtract2kR(Curve c, double R) {
  // Example: x = 2 and R = 1.25 subtract 5 from y.
  for (int i = 0; i < c.size(); ++i) c.y[static_cast<std::size_t>(i)] -= 2 * c.x[static_cast<std::size_t>(i)] * R;
  return c;
}

Curve LinearY(Curve c, double A, double B) {
  for (double& y : c.y) y = A * y + B;
  return c;
}

Checked<Curve> MultiplyByPower(Curve c, double p) {
  for (int i = 0; i < c.size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The check comes before the multiply, and the first bad point ends the whole change, so no
    // partly changed curve is returned.
    if (!PowerDefined(c.x[k], p)) {
      return Fail<Curve>("x = " + std::to_string(c.x[k]) + " at point " + std::to_string(i + 1) +
                         " is negative: its power " + std::to_string(p) + " is not a real number.");
    }
    c.y[k] *= RealPower(c.x[k], p);
  }
  return {c, ""};
}

Curve LinearX(Curve c, double A, double B) {
  for (double& x : c.x) x = A * x + B;
  return c;
}

Curve DebyeWaller(Curve c, double s) {
  for (int i = 0; i < c.size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Example: s = 0.004 and x = 10 give a factor of exp(-0.8), about 0.449.
    c.y[k] *= std::exp(-2 * s * c.x[k] * c.x[k]);
  }
  return c;
}

Curve CoreHole(Curve c, double G, double R) {
  for (int i = 0; i < c.size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    // x = 0 is skipped rather than divided by, so its y is kept. With R G > 0, a negative x makes
    // the factor exceed 1.
    if (c.x[k] != 0) c.y[k] *= std::exp(-2 * R * G / c.x[k]);
  }
  return c;
}

void Subtract2kROption(GraphSession& s) {
  s.con.WriteLine("---------- Substracting 2kR ------------");
  s.con.WriteLine("Enter R in angstrom: ");
  // The prompt is written on its own line, so the number is read with an empty prompt.
  const double R = AskReal(s.con, "");
  OneOrAll(s, [R](Curve c) { return Ok(Subtract2kR(std::move(c), R)); });
}

void CalculatorOption(GraphSession& s) {
  const int n = AskSlotLine(s, "Enter memory number: ");
  s.con.WriteLine("Enter coefficients A and B (A*y+B): ");
  const std::vector<double> v = AskReals(s.con, "", 2);
  // The slot number and coefficients are asked for even when the slot is empty; nothing is changed
  // then.
  if (s.memory[n].occupied) OneSlot(s, n, Ok(LinearY(CurveOf(s.memory[n]), v[0], v[1])));
}

void PowerOfXOption(GraphSession& s) {
  const int n = AskSlot(s, "Enter memory number: ");
  const double p = AskReal(s.con, "Enter n (x^n): ");
  if (s.memory[n].occupied) OneSlot(s, n, MultiplyByPower(CurveOf(s.memory[n]), p));
}

void XCorrectionOption(GraphSession& s) {
  const std::vector<double> v = AskReals(s.con, "Enter A and B (New_X:= A * Old_X + B): ", 2);
  // The lambda holds v by reference, which is safe because OneOrAll calls it before this function
  // returns.
  OneOrAll(s, [&v](Curve c) { return Ok(LinearX(std::move(c), v[0], v[1])); });
}

void CascadeOption(GraphSession& s) {
  s.con.WriteLine(" *** Cascade *** ");
  s.con.WriteLine(" The Y-axis of ALL spectra will be modified according to");
  s.con.WriteLine(" Ynew_i = Yold_i * A + (i-1) * dY,  i=1,...,n");
  const std::vector<double> v = AskReals(s.con, "Enter A and dY: ", 2);
  std::map<int, Checked<Curve>> results;
  // Offsets follow the order of Occupied(): with dY = 0.5 the occupied slots get 0, 0.5, 1.0, ...
  // So i in the formula counts occupied slots, not memory numbers.
  double offset = 0;
  for (int n : s.memory.Occupied()) {
    results[n] = Ok(LinearY(CurveOf(s.memory[n]), v[0], offset));
    offset += v[1];
  }
  StoreAll(s, results);
}

void DebyeWallerOption(GraphSession& s) {
  s.con.WriteLine("**** Debye-Waller (DW) correction ****");
  const int n = AskSlot(s, "Enter memory number: ");
  // Unlike option 10, an empty slot ends the option before the parameter is asked.
  if (!s.memory[n].occupied) return;
  const double sigma2 = AskReal(s.con, "Enter DW^2 : ");
  OneSlot(s, n, Ok(DebyeWaller(CurveOf(s.memory[n]), sigma2)));
}

void CoreHoleOption(GraphSession& s) {
  s.con.WriteLine("**** Core-hole correction exp(- 2 R G / k) ****");
  const int n = AskSlot(s, "Enter memory number: ");
  if (!s.memory[n].occupied) return;
  const double G = AskReal(s.con, "Enter G (A^2) : ");
  const double R = AskReal(s.con, "Enter R (A) : ");
  OneSlot(s, n, Ok(CoreHole(CurveOf(s.memory[n]), G, R)));
}

}  // namespace tivro::graph
