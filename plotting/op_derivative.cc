/*
 * Computes option 24's first derivative. A spline is fitted through a copy of the spectrum, and
 * each point gets a central difference of the cubic on its own interval; the result is stored in a
 * chosen slot under a new name.
 */
#include "plotting/op_derivative.h"

#include "plotting/op_dialogue.h"

namespace tivro::graph {

Checked<Curve> FirstDerivative(const Curve& c) {
  if (std::string why = SplineProblem(c, "the spectrum"); !why.empty()) return Fail<Curve>(why);
  const CurveSpline spline(c);
  Curve r = c;
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    // Example: for x = 0, 0.5, 1.5, h is 0.5 at the first two points and 1.0 at the third. Both
    // sides use the one cubic of interval j, even where x ± h crosses a knot.
    const double h = i == 0 ? c.x[1] - c.x[0] : c.x[i] - c.x[i - 1];
    const int j = spline.Interval(c.x[i]);
    r.y[i] = (spline.Piece(j, c.x[i] + h) - spline.Piece(j, c.x[i] - h)) / (2 * h);
  }
  return {r, ""};
}

void DerivativeOption(GraphSession& s) {
  const int d = AskSlot(s, "Enter memory number with data: ");
  const int r = AskSlot(s, "Enter memory number for the result: ");
  if (!s.memory[d].occupied) return;
  StoreResult(s, r, FirstDerivative(CurveOf(s.memory[d])), "Deriv of " + Number2(d));
}

}  // namespace tivro::graph
