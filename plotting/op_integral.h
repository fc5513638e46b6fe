// Option 20 (integral and centre of gravity of a spectrum over an
// interval, exact on the spline through 500 resampled points) and option
// 28 (the weighted mean and central moments of a radial distribution).
#ifndef TIVRO_PLOTTING_OP_INTEGRAL_H_
#define TIVRO_PLOTTING_OP_INTEGRAL_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

struct IntegralResult {
  double integral = 0;
  double centre = 0;
};
// a and b are clamped to the data; an interval of no width, and an
// integral of 0 (no centre of gravity), are refused.
Checked<IntegralResult> IntegrateCurve(const Curve& c, double a, double b);

struct Moments {
  double mean = 0;
  double m1 = 0, m2 = 0, m3 = 0, m4 = 0;  // central moments, A^k
  double distortion = 0;                  // mean |x - mean|
  double Obliquity() const;               // M3 / M2^(3/2)
  double Kurtosis() const;                // M4 / M2^2 - 3
};
// Over the points from the last with x <= a to the last with x <= b (a, b
// clamped to the data).  A total weight of 0 and M2 <= 0 are refused.
Checked<Moments> DistributionMoments(const Curve& c, double a, double b);

void IntegralOption(GraphSession& s);  // 20
void MomentsOption(GraphSession& s);   // 28

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_INTEGRAL_H_
