// Option 21 (smoothing: Reinsch's smoothing spline, the seven-point cubic
// Savitzky-Golay filter, the five-point running mean) and option 30
// (de-noising: dropping points that stand out from their neighbours).
#ifndef TIVRO_PLOTTING_OP_SMOOTH_H_
#define TIVRO_PLOTTING_OP_SMOOTH_H_

#include <vector>

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// Method 0 (smoothing spline with delta = 1 and parameter S > 0, x
// increasing), 1 (seven points, at least 7 needed), 2 (five points, at
// least 5); every value from the data before smoothing.
Checked<std::vector<double>> SmoothValues(const Curve& c, int method, double S);

// Points 3..n-2 (from 1) pass when s^2 var >= (y_i - mean)^2, mean and
// variance taken over the four neighbours i-2, i-1, i+1, i+2: a point
// included in its own statistics could never stand out by more than 2
// standard deviations among five, so s = 3 would drop nothing.  The two
// points at each end always pass.  At least 5 points are needed.
Checked<Curve> Denoise(const Curve& c, double s);

void SmoothingOption(GraphSession& s);  // 21
void DenoiseOption(GraphSession& s);    // 30

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_SMOOTH_H_
