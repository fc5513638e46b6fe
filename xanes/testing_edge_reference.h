// An independent evaluation of a TIVROEDGE run for tests, written from the
// formulas and not from the program's code: the Victoreen background by the
// closed-form 2 x 2 least squares, the atomic polynomial in raw energy with
// long double and pivoting, the normalisation, the reference spline and
// the derivatives taken on its cubics.
#ifndef TIVRO_XANES_TESTING_EDGE_REFERENCE_H_
#define TIVRO_XANES_TESTING_EDGE_REFERENCE_H_

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/testing/reference_spline.h"

namespace tivro::testing {

struct EdgeAnswersRef {
  double E1, E0, E2;
  int p;
  double E_min, E_max;
  int n;
};

struct EdgeReference {
  std::vector<double> bkg, mu0, xanes;  // on the measured energies
  std::vector<double> u, v, d1, d2;     // on the grid
};

inline std::vector<double> RawPolyFit(const std::vector<double>& x, const std::vector<double>& y, int p) {
  const int m = p + 1;
  std::vector<std::vector<long double>> a(m, std::vector<long double>(m + 1, 0));
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (int r = 0; r < m; ++r) {
      for (int c = 0; c < m; ++c) a[r][c] += std::pow(static_cast<long double>(x[i]), r + c);
      a[r][m] += y[i] * std::pow(static_cast<long double>(x[i]), r);
    }
  }
  for (int k = 0; k < m; ++k) {
    int piv = k;
    for (int r = k + 1; r < m; ++r)
      if (std::fabs(a[r][k]) > std::fabs(a[piv][k])) piv = r;
    std::swap(a[k], a[piv]);
    for (int r = k + 1; r < m; ++r) {
      const long double f = a[r][k] / a[k][k];
      for (int c = k; c <= m; ++c) a[r][c] -= f * a[k][c];
    }
  }
  std::vector<double> coef(m);
  for (int k = m - 1; k >= 0; --k) {
    long double s = a[k][m];
    for (int c = k + 1; c < m; ++c) s -= a[k][c] * coef[c];
    coef[k] = static_cast<double>(s / a[k][k]);
  }
  return coef;
}

inline double Horner(const std::vector<double>& c, double x) {
  double s = 0;
  for (auto it = c.rbegin(); it != c.rend(); ++it) s = s * x + *it;
  return s;
}

// The cubic of interval i of the reference spline (1-based knots) at u.
inline double CubicOf(const FmmSpline& s, int i, double u) {
  const double dx = u - s.x[i];
  return s.y[i] + dx * (s.b[i] + dx * (s.c[i] + dx * s.d[i]));
}
// The interval SEVAL chooses for u.
inline int IntervalOf(const FmmSpline& s, double u) {
  const int n = static_cast<int>(s.x.size()) - 1;
  int i = 1;
  if (!(u >= s.x[1] && u <= s.x[2])) {
    int j = n + 1;
    do {
      const int k = (i + j) / 2;
      if (u < s.x[k]) j = k;
      if (u >= s.x[k]) i = k;
    } while (j > i + 1);
  }
  return i;
}

inline EdgeReference ReferenceEdge(const std::vector<double>& E, const std::vector<double>& mu,
                                   const EdgeAnswersRef& a) {
  const int N = static_cast<int>(E.size());
  EdgeReference r;
  // Background A + B t with t = 1/E^3 over E <= E_1.
  double s1 = 0, st = 0, stt = 0, sy = 0, sty = 0;
  for (int i = 0; i < N && E[i] <= a.E1; ++i) {
    const double t = 1 / (E[i] * E[i] * E[i]);
    s1 += 1, st += t, stt += t * t, sy += mu[i], sty += t * mu[i];
  }
  const double B = (s1 * sty - st * sy) / (s1 * stt - st * st), A = (sy - B * st) / s1;
  std::vector<double> mb(N);
  for (int i = 0; i < N; ++i) {
    r.bkg.push_back(A + B / (E[i] * E[i] * E[i]));
    mb[i] = mu[i] - r.bkg[i];
  }
  int i2 = 0, ie0 = 0;
  for (int i = 0; i < N; ++i) {
    if (E[i] < a.E2) i2 = i;
    if (E[i] < a.E0) ie0 = i;
  }
  const std::vector<double> c = RawPolyFit({E.begin() + i2, E.end()}, {mb.begin() + i2, mb.end()}, a.p);
  const double step = Horner(c, E[ie0]);
  for (int i = 0; i < N; ++i) {
    r.mu0.push_back(i < ie0 ? step : Horner(c, E[i]));
    r.xanes.push_back((mb[i] - (r.mu0[i] - step)) / step);
  }
  // The grid.
  const double lo = std::max(a.E_min, E.front()), hi = std::min(a.E_max, E.back());
  const int ilo = static_cast<int>(std::lower_bound(E.begin(), E.end(), lo) - E.begin());
  const int ihi = static_cast<int>(std::lower_bound(E.begin(), E.end(), hi) - E.begin());
  const int ncur = ihi - ilo + 1;
  const FmmSpline s(E, r.xanes);
  const bool finer = a.n > ncur;
  const int n = finer ? std::min(a.n, 100000) : ncur;
  const double h = (E[ihi] - E[ilo]) / (n - 1);
  for (int j = 0; j < n; ++j) {
    r.u.push_back(finer ? E[ilo] + j * h : E[ilo + j]);
    r.v.push_back(s(r.u[j]));
  }
  for (int j = 0; j < n; ++j) {
    const double hj = finer ? h : (j + 1 < n ? r.u[j + 1] - r.u[j] : r.u[j] - r.u[j - 1]);
    const int k = IntervalOf(s, r.u[j]);
    r.d1.push_back((CubicOf(s, k, r.u[j] + hj) - CubicOf(s, k, r.u[j] - hj)) / (2 * hj));
  }
  r.d2.assign(n, 0);
  for (int j = 1; j + 1 < n; ++j) {
    const double left = (r.v[j] - r.v[j - 1]) / (r.u[j] - r.u[j - 1]);
    const double right = (r.v[j + 1] - r.v[j]) / (r.u[j + 1] - r.u[j]);
    r.d2[j] = (right - left) / ((r.u[j + 1] - r.u[j - 1]) / 2);
  }
  r.d2[0] = r.d2[1];
  r.d2[n - 1] = r.d2[n - 2];
  return r;
}

}  // namespace tivro::testing

#endif  // TIVRO_XANES_TESTING_EDGE_REFERENCE_H_
