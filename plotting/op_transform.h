// Options 13 (ln, exp, log, 10^, ^n, arcsin, |.| of x or y) and 16
// (E <-> k with E - E0 = 3.81 k^2 eV, E in eV, k in 1/A; 2theta <-> Q
// = 4 pi sin(theta)/lambda and d = lambda/(2 sin theta), angles in
// degrees, lambda in A).
#ifndef TIVRO_PLOTTING_OP_TRANSFORM_H_
#define TIVRO_PLOTTING_OP_TRANSFORM_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// Type t of option 13 (1..14; others change nothing) with the integer
// power p of types 9 and 10.  Logarithms of values that are not positive
// and results that are not finite are refused.
Checked<Curve> TransformAxis(Curve c, int t, int p);

// Option o of option 16 (1..6; others change nothing); `value` is E0 (eV)
// for 1 and 2, lambda (A) otherwise.  An energy below E0 (no real k), a
// zero sin or d, and results that are not finite are refused.
Checked<Curve> ChangeScale(Curve c, int o, double value);

void TransformOption(GraphSession& s);    // 13
void ScaleChangeOption(GraphSession& s);  // 16

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_TRANSFORM_H_
