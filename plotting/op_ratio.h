// Options 5 and 6: the ratio method.  The logarithm of the amplitude ratio
// of two EXAFS shells and their phase difference against k give, by least
// squares, the differences of the cumulants (Bunker, Nucl. Instrum. Methods
// 207 (1983) 437):
//   ln(A2/A1) = ln[(N2 R1^2)/(N1 R2^2)] - 2 dC2 k^2 + (2/3) dC4 k^4,
//   P2 - P1   = 2 dC1 k - (4/3) dC3 k^3,
// with k in 1/A, dC1 = R2 - R1 in A, dC2 = sigma2^2 - sigma1^2 in A^2.
#ifndef TIVRO_PLOTTING_OP_RATIO_H_
#define TIVRO_PLOTTING_OP_RATIO_H_

#include <vector>

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// The points used: indices first..last (from 0) of the reference, from
// the last point below xmin to the last point below xmax.
struct RatioRange {
  int first = 0;
  int last = 0;
};
// Refused when the two spectra differ in x over the range, when the range
// ends beyond the shorter spectrum, or has fewer than `needed` points.
Checked<RatioRange> SelectRatioRange(const Curve& ref, const Curve& second, double xmin, double xmax,
                                     int needed);

struct AmplitudeRatio {
  std::vector<double> u, L, F;  // k^2, ln(A2/A1), fitted curve
  double c0 = 0, c1 = 0, c2 = 0;
  double DeltaC0() const { return c0; }
  double DeltaC2() const { return -0.5 * c1; }  // A^2
  double DeltaC4() const { return 1.5 * c2; }   // A^4
};
// Refused for a ratio that is not positive (or a zero reference).
Checked<AmplitudeRatio> FitAmplitudeRatio(const Curve& ref, const Curve& second, double xmin, double xmax);

struct PhaseDifference {
  std::vector<double> k, D, F;  // k, P2 - P1, fitted a k + b k^3
  double a = 0, b = 0;
  double DeltaC1() const { return a / 2; }       // A
  double DeltaC3() const { return b * -3 / 4; }  // A^3
};
Checked<PhaseDifference> FitPhaseDifference(const Curve& ref, const Curve& second, double xmin, double xmax);

void AmplitudeRatioOption(GraphSession& s);   // 5
void PhaseDifferenceOption(GraphSession& s);  // 6

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_RATIO_H_
