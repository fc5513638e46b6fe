// Option 27: convolution of a spectrum with a Gaussian (standard deviation
// sigma) or a Lorentzian (half width sigma) of unit area, by the
// rectangle rule over the points within a window around each point.
#ifndef TIVRO_PLOTTING_OP_CONVOLUTION_H_
#define TIVRO_PLOTTING_OP_CONVOLUTION_H_

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// Half widths of the window in units of sigma.  Both keep 99.7 % of the
// kernel's area: 3 sigma of a Gaussian (erf(3/sqrt 2) = 0.9973), and
// tan(0.9973 pi/2) = 236 half widths of a Lorentzian, whose area within
// +-a is (2/pi) atan(a) -- at 3 half widths only 79.5 %, a fifth of the
// intensity lost.
constexpr double kGaussianWindow = 3.0;
constexpr double kLorentzianWindow = 236.0;

// kernel 1: Gaussian, 0: Lorentzian; sigma > 0.  Other kernels are refused.
Checked<Curve> Convolve(const Curve& c, int kernel, double sigma);

void ConvolutionOption(GraphSession& s);  // 27

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_CONVOLUTION_H_
