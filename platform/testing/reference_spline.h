// An independent reference for tests: the interpolating cubic spline of
// Forsythe, Malcolm and Moler written straight from their book, kept apart
// from the suite's own spline so that a test can check one against the other.
#ifndef TIVRO_PLATFORM_TESTING_REFERENCE_SPLINE_H_
#define TIVRO_PLATFORM_TESTING_REFERENCE_SPLINE_H_

#include <vector>

namespace tivro::testing {

// SPLINE and SEVAL of Forsythe, Malcolm and Moler, "Computer Methods for
// Mathematical Computations" (1977), with their 1-based arrays (element 0
// unused) and the interval searched afresh on every call.
struct FmmSpline {
  std::vector<double> x, y, b, c, d;

  FmmSpline(const std::vector<double>& xs, const std::vector<double>& ys) {
    const int n = static_cast<int>(xs.size());
    x = y = b = c = d = std::vector<double>(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) x[i] = xs[i - 1], y[i] = ys[i - 1];
    const int nm1 = n - 1;
    if (n < 3) {
      b[1] = b[2] = (y[2] - y[1]) / (x[2] - x[1]);
      return;
    }
    d[1] = x[2] - x[1];
    c[2] = (y[2] - y[1]) / d[1];
    for (int i = 2; i <= nm1; ++i) {
      d[i] = x[i + 1] - x[i];
      b[i] = 2. * (d[i - 1] + d[i]);
      c[i + 1] = (y[i + 1] - y[i]) / d[i];
      c[i] = c[i + 1] - c[i];
    }
    b[1] = -d[1];
    b[n] = -d[n - 1];
    c[1] = 0.;
    c[n] = 0.;
    if (n > 3) {
      c[1] = c[3] / (x[4] - x[2]) - c[2] / (x[3] - x[1]);
      c[n] = c[n - 1] / (x[n] - x[n - 2]) - c[n - 2] / (x[n - 1] - x[n - 3]);
      c[1] = c[1] * (d[1] * d[1]) / (x[4] - x[1]);
      c[n] = -c[n] * (d[n - 1] * d[n - 1]) / (x[n] - x[n - 3]);
    }
    for (int i = 2; i <= n; ++i) {
      const double t = d[i - 1] / b[i - 1];
      b[i] = b[i] - t * d[i - 1];
      c[i] = c[i] - t * c[i - 1];
    }
    c[n] = c[n] / b[n];
    for (int ib = 1; ib <= nm1; ++ib) {
      const int i = n - ib;
      c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
    }
    b[n] = (y[n] - y[nm1]) / d[nm1] + d[nm1] * (c[nm1] + 2. * c[n]);
    for (int i = 1; i <= nm1; ++i) {
      b[i] = (y[i + 1] - y[i]) / d[i] - d[i] * (c[i + 1] + 2. * c[i]);
      d[i] = (c[i + 1] - c[i]) / d[i];
      c[i] = 3. * c[i];
    }
    c[n] = 3. * c[n];
    d[n] = d[n - 1];
  }

  double operator()(double u) const {
    const int n = static_cast<int>(x.size()) - 1;
    int i = 1;
    if (!(u >= x[1] && u <= x[2])) {
      int j = n + 1;
      do {
        const int k = (i + j) / 2;
        if (u < x[k]) j = k;
        if (u >= x[k]) i = k;
      } while (j > i + 1);
    }
    const double dx = u - x[i];
    return y[i] + dx * (b[i] + dx * (c[i] + dx * d[i]));
  }
};

// The exact integral of the spline between its first and last knots.
inline double IntegralOf(const FmmSpline& s) {
  double sum = 0;
  for (std::size_t i = 1; i + 1 < s.x.size(); ++i) {
    const double h = s.x[i + 1] - s.x[i];
    sum += s.y[i] * h + s.b[i] * h * h / 2 + s.c[i] * h * h * h / 3 + s.d[i] * h * h * h * h / 4;
  }
  return sum;
}

}  // namespace tivro::testing

#endif  // TIVRO_PLATFORM_TESTING_REFERENCE_SPLINE_H_
