/*
 * Combines two stored spectra point by point for option 7. The second spectrum is fitted with a
 * spline and evaluated at each abscissa of the first, scaled by A, and then added to, subtracted
 * from, multiplied into or divided into the first. ArithmeticOption asks for the operation, the
 * three slots and A, hands copies of both operands to CombineSpectra, and passes the result or its
 * refusal to StoreResult. In a division, points where the scaled divisor is zero are dropped, and
 * their count is reported after the result is stored.
 */
#include "plotting/op_arithmetic.h"

#include "plotting/graph_text_input.h"
#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {

Checked<Combined> CombineSpectra(const Curve& p, const Curve& q, char op, double A) {
  // A is checked before the spline is built, so the refusal names the coefficient; with A = 0
  // every divisor would be zero anyway.
  if (op == 'D' && A == 0) return Fail<Combined>("A division by A = 0 has no value.");
  if (std::string why = SplineProblem(q, "spectrum2"); !why.empty()) return Fail<Combined>(why);
  const CurveSpline spline(q);
  Combined c;
  for (int i = 0; i < p.size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double v = A * spline(p.x[k]);
    double y = 0;
    switch (op) {
      case 'A': y = p.y[k] + v; break;
      case 'S': y = p.y[k] - v; break;
      case 'M': y = p.y[k] * v; break;
      // Every op other than 'A', 'S' and 'M' divides. A zero divisor skips the point, so the
      // result can be shorter than p, or empty, which Storable later refuses.
      default:
        if (v == 0) {
          ++c.left_out;
          continue;
        }
        y = p.y[k] / v;
    }
    c.curve.x.push_back(p.x[k]);
    c.curve.y.push_back(y);
  }
  return {c, ""};
}

// Example: slots 3 and 12 divided give "3_D_<", since 48 + 12 is the code of '<'.
std::string CombinedName(int p, char op, int q) { return {NumberChar(p), '_', op, '_', NumberChar(q)}; }

void ArithmeticOption(GraphSession& s) {
  s.con.Write("Enter the first letter of operation Add/Sub/Mul/Div ? ");
  const char op = WaitForKey(s.con, "ADMS");
  s.con.WriteLine(std::string(1, op));
  const char sign = op == 'A' ? '+' : op == 'S' ? '-' : op == 'M' ? '*' : '/';
  s.con.WriteLine(std::string(" Spectrum1 ") + sign + " ( A * Spectrum2 ) = Spectrum3 ");
  const int p = AskSlot(s, "Enter number for spectrum1: ");
  const int q = AskSlot(s, "Enter number for spectrum2: ");
  const int w = AskSlot(s, "Enter number for spectrum3: ");
  const double A = AskReal(s.con, "Enter coefficient A: ");
  // An empty operand slot ends the option silently, only after every question has been asked.
  if (!s.memory[p].occupied || !s.memory[q].occupied) return;
  // Both operands are copied before slot w (which may be one of them) is
  // written.
  const Checked<Combined> c = CombineSpectra(CurveOf(s.memory[p]), CurveOf(s.memory[q]), op, A);
  // A refusal from CombineSpectra travels as c.why with an empty curve, so StoreResult shows it
  // and leaves w untouched; DefaultLook runs only on a stored result.
  if (!StoreResult(s, w, {c.value.curve, c.why}, CombinedName(p, op, q))) return;
  DefaultLook(s, w);
  if (c.value.left_out > 0) {
    NoteAndPause(s, std::to_string(c.value.left_out) + " point(s) left out: A * spectrum2 is 0 there.");
  }
}

}  // namespace tivro::graph
