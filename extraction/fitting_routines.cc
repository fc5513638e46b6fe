/*
 * Least-squares and smoothing routines: a Victoreen fit of A + B/E^3 with iterative refinement,
 * polynomial fits through normal equations solved by Crout factorisation, Horner evaluation, and a
 * smoothing spline. Misuse, such as unequal lengths, sizes or powers out of range, or bad
 * smoothing parameters, ends the program through Terminate and never returns an error. RaisePower
 * builds powers by repeated products, the same way PolyFit builds its power sums.
 */
#include "extraction/fitting_routines.h"

#include <cmath>
#include <string>

#include "platform/fatal.h"

namespace tivro {
namespace {

// Does not return: each misuse ends the program with kExitDomain and the routine's message.
[[noreturn]] void Broken(const std::string& what) {
  Terminate(kExitDomain, "Fitting routines: " + what);
}

void CheckSameLength(const char* routine, std::size_t nx, std::size_t ny) {
  if (nx != ny) {
    Broken(std::string(routine) + " needs as many ordinates as abscissae (" + std::to_string(nx) +
           " and " + std::to_string(ny) + ")");
  }
}

}  // namespace

double RaisePower(double x, int n) {
  // Zero and negative powers both give 1; x^3 is x*x*x, with no library pow.
  if (n <= 0) return 1.0;
  double r = 1.0;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

VictoreenResult VictoreenFit(std::span<const double> E, std::span<const double> mu) {
  CheckSameLength("VictoreenFit", E.size(), mu.size());
  VictoreenResult res;
  // Normal equations of mu = A + B t with t = 1/E^3: [n S1; S1 S2] (A, B) = (Sy, Sty).
  double n = 0, S1 = 0, S2 = 0, Sy = 0, Sty = 0;
  for (std::size_t i = 0; i < E.size(); ++i) {
    const double t1 = RaisePower(1.0 / E[i], 3);
    const double t2 = RaisePower(1.0 / E[i], 6);
    // Counts reciprocal powers that come out exactly zero.
    res.zero_terms += (t1 == 0.0) + (t2 == 0.0);
    n += 1;
    S1 += t1;
    S2 += t2;
    Sy += mu[i];
    Sty += t1 * mu[i];
  }
  // Two points at one energy t give 2 * 2t^2 - (2t)^2 = 0.
  const double D = S2 * n - S1 * S1;
  // D is a difference of two nearly equal sums when the energies barely
  // differ; relative to S2*n it must stay clear of rounding noise.
  if (E.size() < 2 || !(std::fabs(D) > 1e-12 * S2 * n)) return res;
  // A and B are not filled on that early return.
  double r1 = Sy, r2 = Sty;
  double A = 0, B = 0;
  // The first pass starts from A = B = 0, so its correction is the direct Cramer solution. Later
  // passes solve for corrections from the residuals r1 and r2. It stops when both residuals are
  // within 1e-6, after kVictoreenMaxPasses passes, or when a residual is no longer finite.
  do {
    const double dA = S2 * r1 / D - S1 * r2 / D;
    const double dB = n * r2 / D - S1 * r1 / D;
    A += dA;
    B += dB;
    r1 = Sy - n * A - S1 * B;
    r2 = Sty - S1 * A - S2 * B;
    ++res.passes;
    res.converged = std::fabs(r1) <= 1e-6 && std::fabs(r2) <= 1e-6;
  } while (!res.converged && res.passes < kVictoreenMaxPasses && std::isfinite(r1 + r2));
  res.A = A;
  res.B = B;
  // usable depends only on finite results, not on converged.
  res.usable = std::isfinite(A) && std::isfinite(B);
  return res;
}

std::vector<double> CroutSolve(int n, NormalMatrix M) {
  if (n < 1 || n > kMaxEquations) {
    Broken("CroutSolve takes 1 to 16 equations, not " + std::to_string(n));
  }
  // Indices from 0: the formulas' row r, column s are M[r-1][s-1]; the
  // right-hand side is column n.
  std::vector<double> y(n), coef(n);
  // Factorises M in place into a lower factor on and below the diagonal and a unit upper factor
  // above it. The right-hand side in column n is carried along as the forward solution y. Row 0 of
  // the upper factor includes that column, so y[0] is read straight off.
  for (int j = 1; j <= n; ++j) M[0][j] /= M[0][0];
  y[0] = M[0][n];
  for (int k = 1; k < n; ++k) {
    // Column k of the lower factor.
    for (int i = k; i < n; ++i) {
      double s = M[i][k];
      for (int m = 0; m < k; ++m) s -= M[i][m] * M[m][k];
      M[i][k] = s;
    }
    // Row k of the upper factor, divided by the new diagonal.
    for (int j = k + 1; j < n; ++j) {
      double s = M[k][j];
      for (int m = 0; m < k; ++m) s -= M[k][m] * M[m][j];
      M[k][j] = s / M[k][k];
    }
    double s = M[k][n];
    for (int m = 0; m < k; ++m) s -= M[k][m] * y[m];
    y[k] = s / M[k][k];
  }
  // The upper factor has ones on its diagonal, so back substitution needs no division.
  coef[n - 1] = y[n - 1];
  for (int i = n - 2; i >= 0; --i) {
    double s = y[i];
    for (int m = i + 1; m < n; ++m) s -= M[i][m] * coef[m];
    coef[i] = s;
  }
  return coef;
}

std::vector<double> PolyFit(std::span<const double> x, std::span<const double> y, int p) {
  CheckSameLength("PolyFit", x.size(), y.size());
  // The normal matrix has p + 1 rows, at most 16.
  if (p < 0 || p > kMaxPolyPower) {
    Broken("PolyFit takes powers 0 to 15, not " + std::to_string(p));
  }
  // Power sums of x^0..x^2p and moments of y, in extended precision.  The
  // powers are built by successive products, exactly as RaisePower does.
  std::array<long double, 2 * kMaxPolyPower + 1> sx{};
  std::array<long double, kMaxPolyPower + 1> sy{};
  for (std::size_t i = 0; i < x.size(); ++i) {
    double pw = 1.0;
    // pw runs through x^0..x^2p; the y moments need only x^0..x^p.
    for (int k = 0; k <= 2 * p; ++k) {
      sx[k] += pw;
      if (k <= p) sy[k] += static_cast<long double>(pw) * y[i];
      pw *= x[i];
    }
  }
  NormalMatrix M{};
  for (int r = 0; r <= p; ++r) {
    // Entry r, s is the sum of x^(r+s); for p = 0 the single equation N c = sum of y gives the
    // mean.
    for (int s = 0; s <= p; ++s) M[r][s] = static_cast<double>(sx[r + s]);
    M[r][p + 1] = static_cast<double>(sy[r]);
  }
  return CroutSolve(p + 1, M);
}

double PolyValue(std::span<const double> coef, double x) {
  double v = 0;
  // Horner from the highest coefficient; an empty coef gives 0.
  for (std::size_t j = coef.size(); j-- > 0;) v = v * x + coef[j];
  return v;
}

namespace {

// Reinsch's procedure "smooth" with his names; arrays carry two guard
// elements below the first point and two above the last (index i of the
// procedure is element i + 2), which his boundary settings keep at zero.
struct ReinschWork {
  explicit ReinschWork(std::size_t n)
      : r(n + 4), r1(n + 4), r2(n + 4), t(n + 4), t2(n + 4), u(n + 4), v(n + 4),
        a(n + 4), b(n + 4), c(n + 4), d(n + 4) {}
  std::vector<double> r, r1, r2, t, t2, u, v, a, b, c, d;
};

}  // namespace

std::vector<double> SmoothingSpline(std::span<const double> x, std::span<const double> y,
                                    double delta, double S) {
  CheckSameLength("SmoothingSpline", x.size(), y.size());
  if (!(delta > 0) || !(S > 0)) {
    Broken("SmoothingSpline needs delta > 0 and S > 0, not " + std::to_string(delta) + " and " +
           std::to_string(S));
  }
  const int n = static_cast<int>(x.size());
  std::vector<double> z(y.begin(), y.end());
  // Fewer than three points have no interior point, so y is returned unchanged, before the
  // increasing check.
  if (n < 3) return z;
  for (int i = 1; i < n; ++i) {
    if (!(x[i] > x[i - 1])) Broken("SmoothingSpline needs increasing abscissae");
  }
  ReinschWork w(x.size());
  auto X = [&](int i) { return x[i - 2]; };  // procedure index -> data
  auto Y = [&](int i) { return y[i - 2]; };
  // Procedure indices n1..n2 are the data points 0..n-1; m1..m2 are the interior ones.
  const int n1 = 2, n2 = n + 1, m1 = n1 + 1, m2 = n2 - 1;
  double h = X(m1) - X(n1);
  double f = (Y(m1) - Y(n1)) / h;
  double g, e;
  // f and e are successive divided differences, so a holds their differences. t and t2 form a
  // symmetric tridiagonal matrix, and r2, r1 and r are the three delta/h entries of each column.
  for (int i = m1; i <= m2; ++i) {
    g = h;
    h = X(i + 1) - X(i);
    e = f;
    f = (Y(i + 1) - Y(i)) / h;
    w.a[i] = f - e;
    w.t[i] = 2 * (g + h) / 3;
    w.t2[i] = h / 3;
    w.r2[i] = delta / g;
    w.r[i] = delta / h;
    w.r1[i] = -delta / g - delta / h;
  }
  for (int i = m1; i <= m2; ++i) {
    // b, c and d are the diagonal and the first two off-diagonals of the product of that delta
    // band with its transpose.
    w.b[i] = w.r[i] * w.r[i] + w.r1[i] * w.r1[i] + w.r2[i] * w.r2[i];
    w.c[i] = w.r[i] * w.r1[i + 1] + w.r1[i] * w.r2[i + 1];
    w.d[i] = w.r[i] * w.r2[i + 2];
  }
  // The setup values of r1, r2 and r are no longer needed: the iteration
  // reuses them for the Cholesky factors, whose guard elements are zero.
  std::fill(w.r.begin(), w.r.end(), 0.0);
  std::fill(w.r1.begin(), w.r1.end(), 0.0);
  std::fill(w.r2.begin(), w.r2.end(), 0.0);
  // p starts at 0 and f2 at -S, so the first pass cannot stop at the f2 test: f2 = 0 lies below S
  // and above -S.
  double f2 = -S, p = 0;
  const double d2 = delta * delta;
  for (;;) {
    f = g = h = 0;
    // The forward sweep factorises the band p*(b, c, d) + (t, t2) and solves for u; the backward
    // loop completes the solution.
    for (int i = m1; i <= m2; ++i) {
      w.r1[i - 1] = f * w.r[i - 1];
      w.r2[i - 2] = g * w.r[i - 2];
      w.r[i] = 1 / (p * w.b[i] + w.t[i] - f * w.r1[i - 1] - g * w.r2[i - 2]);
      w.u[i] = w.a[i] - w.r1[i - 1] * w.u[i - 1] - w.r2[i - 2] * w.u[i - 2];
      f = p * w.c[i] + w.t2[i] - h * w.r1[i - 1];
      g = h;
      h = w.d[i] * p;
    }
    for (int i = m2; i >= m1; --i) {
      w.u[i] = w.r[i] * w.u[i] - w.r1[i] * w.u[i + 1] - w.r2[i] * w.u[i + 2];
    }
    e = h = 0;
    for (int i = n1; i <= m2; ++i) {
      g = h;
      h = (w.u[i + 1] - w.u[i]) / (X(i + 1) - X(i));
      w.v[i] = (h - g) * d2;
      e += w.v[i] * (h - g);
    }
    g = w.v[n2] = -h * d2;
    e -= g * h;
    g = f2;
    f2 = e * p * p;
    // Stops once e p^2 reaches S or stops growing.
    if (f2 >= S || f2 <= g) break;
    f = 0;
    h = (w.v[m1] - w.v[n1]) / (X(m1) - X(n1));
    for (int i = m1; i <= m2; ++i) {
      g = h;
      h = (w.v[i + 1] - w.v[i]) / (X(i + 1) - X(i));
      g = h - g - w.r1[i - 1] * w.r[i - 1] - w.r2[i - 2] * w.r[i - 2];
      f += g * w.r[i] * g;
      w.r[i] = g;
    }
    h = e - p * f;
    // With h not positive the step is skipped; if p is still 0 the result is y itself.
    if (h <= 0) break;
    // On the first pass f2 = 0 and p = 0, so p becomes S/(sqrt(S/e) * e) = sqrt(S/e), e.g. S = 4
    // and e = 1 give p = 2.
    p += (S - f2) / ((std::sqrt(S / e) + p) * h);
  }
  // The smoothed values are y - p v at every point, ends included.
  for (int i = n1; i <= n2; ++i) z[i - 2] = Y(i) - p * w.v[i];
  return z;
}

}  // namespace tivro
