#include "fourier/quadrature_weights.h"

#include <string>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

void CheckIncreasing(std::span<const double> x) {
  if (int bad = 0; !StrictlyIncreasing(x, &bad)) {
    Terminate(kExitBadData, "Quadrature abscissae must increase strictly: x[" +
                                std::to_string(bad + 1) + "] =" + FormatReal(x[bad]) +
                                " after x[" + std::to_string(bad) + "] =" + FormatReal(x[bad - 1]));
  }
}

// Solves T*s = r in place for the spline's symmetric tridiagonal matrix
// (diagonal 2*(h_{i-1} + h_i) inside, -h at both ends; off-diagonal h_i)
// by the same elimination as SplineCoefficients.
void SolveSplineSystem(std::span<const double> h, std::vector<double>& r) {
  const std::size_t last = r.size() - 1;
  std::vector<double> diag(r.size());
  diag[0] = -h[0];
  diag[last] = -h[last - 1];
  for (std::size_t i = 1; i < last; ++i) diag[i] = 2.0 * (h[i - 1] + h[i]);
  for (std::size_t i = 1; i <= last; ++i) {
    const double t = h[i - 1] / diag[i - 1];
    diag[i] -= t * h[i - 1];
    r[i] -= t * r[i - 1];
  }
  r[last] /= diag[last];
  for (std::size_t i = last; i-- > 0;) r[i] = (r[i] - h[i] * r[i + 1]) / diag[i];
}

}  // namespace

std::vector<double> TrapezoidWeights(std::span<const double> x) {
  const std::size_t n = x.size();
  std::vector<double> w(n, 0.0);
  if (n < 2) return w;
  CheckIncreasing(x);
  for (std::size_t j = 0; j + 1 < n; ++j) {
    const double half = (x[j + 1] - x[j]) / 2.0;
    w[j] += half;
    w[j + 1] += half;
  }
  return w;
}

std::vector<double> SplineIntegralWeights(std::span<const double> x) {
  std::vector<double> w = TrapezoidWeights(x);
  const std::size_t n = x.size();
  if (n < 3) return w;
  const std::size_t last = n - 1;
  std::vector<double> h(last);
  for (std::size_t i = 0; i < last; ++i) h[i] = x[i + 1] - x[i];
  // z = T^-1 * g, g_j = (h_{j-1}^3 + h_j^3)/4.
  std::vector<double> z(n, 0.0);
  for (std::size_t i = 0; i < last; ++i) {
    const double cube = h[i] * h[i] * h[i] / 4.0;
    z[i] += cube;
    z[i + 1] += cube;
  }
  SolveSplineSystem(h, z);
  // Back through R: the right side r_i = D_i - D_{i-1} (i = 1..n-2) of the
  // divided differences D_i = (f_{i+1} - f_i)/h_i, and for n > 3 the end
  // rows matching the third derivative of the cubic through 4 end points.
  std::vector<double> gr(z);  // gradient with respect to r
  if (n > 3) {
    const double e0 = h[0] * h[0] / (x[3] - x[0]);
    gr[2] += z[0] * e0 / (x[3] - x[1]);
    gr[1] -= z[0] * e0 / (x[2] - x[0]);
    const double el = -h[last - 1] * h[last - 1] / (x[last] - x[last - 3]);
    gr[last - 1] += z[last] * el / (x[last] - x[last - 2]);
    gr[last - 2] -= z[last] * el / (x[last - 1] - x[last - 3]);
  }
  std::vector<double> gd(last, 0.0);  // gradient with respect to D
  for (std::size_t i = 1; i < last; ++i) {
    gd[i] += gr[i];
    gd[i - 1] -= gr[i];
  }
  for (std::size_t i = 0; i < last; ++i) {
    const double g = gd[i] / h[i];
    w[i + 1] -= g;
    w[i] += g;
  }
  return w;
}

}  // namespace tivro
