// Option 24: the first derivative of a spectrum by a central difference
// on the cubic of the interpolating spline that holds each point.
#ifndef TIVRO_PLOTTING_OP_DERIVATIVE_H_
#define TIVRO_PLOTTING_OP_DERIVATIVE_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// (P(x_i + h) - P(x_i - h)) / 2h, P the spline's cubic on the interval of
// x_i, h the step to the point before (to the second point at the first).
// On a cubic this is P'(x_i) + P'''(x_i) h^2 / 6, second order in h.
Checked<Curve> FirstDerivative(const Curve& c);

void DerivativeOption(GraphSession& s);  // 24

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_DERIVATIVE_H_
