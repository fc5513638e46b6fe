// For the quadrature tests: the integral of the suite's spline of (x, f)
// interval by interval from the coefficients of SplineCoefficients, the
// quadrature formula evaluated term by term.
#ifndef TIVRO_FOURIER_TESTING_SPLINE_INTEGRAL_H_
#define TIVRO_FOURIER_TESTING_SPLINE_INTEGRAL_H_

#include <vector>

#include "shared/numerics.h"

namespace tivro::testing {

inline double IntegrateSplineCoefficients(const std::vector<double>& x, const std::vector<double>& f) {
  const SplineCoeffs s = SplineCoefficients(x, f);
  double sum = 0.0;
  for (std::size_t j = 0; j + 1 < x.size(); ++j) {
    const double h = x[j + 1] - x[j];
    sum += f[j] * h + s.b[j] * h * h / 2 + s.c[j] * h * h * h / 3 + s.d[j] * h * h * h * h / 4;
  }
  return sum;
}

}  // namespace tivro::testing

#endif  // TIVRO_FOURIER_TESTING_SPLINE_INTEGRAL_H_
