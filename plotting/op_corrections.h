// Point-by-point corrections of one spectrum or of all: options 8 (2kR),
// 9 (A*y+B), 10 (x^n), 12 (x axis), 14 (cascade), 17 (Debye-Waller) and
// 25 (core hole).  k in 1/A, R in A, sigma^2 in A^2.
#ifndef TIVRO_PLOTTING_OP_CORRECTIONS_H_
#define TIVRO_PLOTTING_OP_CORRECTIONS_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// y - 2 k R: removes the linear 2kR of a phase.
Curve Subtract2kR(Curve c, double R);
// A y + B.
Curve LinearY(Curve c, double A, double B);
// y x^p; refused when a negative x meets a fractional p.
Checked<Curve> MultiplyByPower(Curve c, double p);
// x -> A x + B.
Curve LinearX(Curve c, double A, double B);
// y exp(-2 s x^2): the Debye-Waller factor of sigma^2 = s.
Curve DebyeWaller(Curve c, double s);
// y exp(-2 R G / x) where x != 0: the core-hole lifetime damping with
// G in A^2 (x = 0 stays).
Curve CoreHole(Curve c, double G, double R);

void Subtract2kROption(GraphSession& s);    // 8
void CalculatorOption(GraphSession& s);     // 9
void PowerOfXOption(GraphSession& s);       // 10
void XCorrectionOption(GraphSession& s);    // 12
void CascadeOption(GraphSession& s);        // 14
void DebyeWallerOption(GraphSession& s);    // 17
void CoreHoleOption(GraphSession& s);       // 25

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_CORRECTIONS_H_
