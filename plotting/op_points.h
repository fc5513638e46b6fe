// Operations that move, gather or pick points: options 11 (spline
// interpolation onto another spectrum's abscissae), 15 (sorting the union
// of spectra), 18 (points in an interval changed or deleted; automatic
// noise reduction against a back-transformed signal) and 29 (A(k) sin P(k)).
#ifndef TIVRO_PLOTTING_OP_POINTS_H_
#define TIVRO_PLOTTING_OP_POINTS_H_

#include <vector>

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// The spline through `c` at the abscissae of `etalon`.
Checked<Curve> InterpolateOnto(const Curve& c, const Curve& etalon);

// All points of `parts` in order, then sorted by x (points of equal x in
// any order); refused beyond the capacity of a slot.
Checked<Curve> SortedUnion(const std::vector<Curve>& parts);

// Points with xmin <= x <= xmax (first from the start, last from the end)
// set to v, or deleted.  An interval without a point is refused, and so
// is deleting every point.
Checked<Curve> SetInterval(Curve c, double xmin, double xmax, double v);
Checked<Curve> DeleteInterval(Curve c, double xmin, double xmax);

// Each point of `e` kept where it lies within |v| of the spline through
// `b`, replaced by the spline's value otherwise.
Checked<Curve> ReduceNoise(const Curve& e, const Curve& b, double v);

// A(k) sin P(k), the phase paired by index (refused where the two differ
// in k; the shorter spectrum sets the length).
Checked<Curve> AmplitudeSinPhase(const Curve& a, const Curve& p);

void InterpolationOption(GraphSession& s);  // 11
void SortingOption(GraphSession& s);        // 15
void EliminationOption(GraphSession& s);    // 18
void ASinPOption(GraphSession& s);          // 29

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_POINTS_H_
