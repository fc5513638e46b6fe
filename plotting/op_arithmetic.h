// Option 7: spectrum1 (+ - * /) A * spectrum2, spectrum2 interpolated by
// the cubic spline onto the abscissae of spectrum1.
#ifndef TIVRO_PLOTTING_OP_ARITHMETIC_H_
#define TIVRO_PLOTTING_OP_ARITHMETIC_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

struct Combined {
  Curve curve;
  int left_out = 0;  // division: points where A * spectrum2 is 0
};
// `op` is 'A', 'S', 'M' or 'D'.  Division by A = 0 is refused; points
// where the divisor is 0 are left out of the result and counted.
Checked<Combined> CombineSpectra(const Curve& p, const Curve& q, char op, double A);

// "1_A_2" for slots 1 and 2 added.
std::string CombinedName(int p, char op, int q);

void ArithmeticOption(GraphSession& s);  // 7

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_ARITHMETIC_H_
