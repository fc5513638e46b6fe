// An independent evaluation of the five extraction steps for tests, written
// from the formulas (closed-form 2x2 solve for the background, Gaussian
// elimination with pivoting in long double for the polynomials, the book
// spline of platform/testing), without smoothing (S = 0) and without an
// etalon: what a batch run with those answers must record.
#ifndef TIVRO_EXTRACTION_TESTING_EXTRACT_REFERENCE_H_
#define TIVRO_EXTRACTION_TESTING_EXTRACT_REFERENCE_H_

#include <cmath>
#include <utility>
#include <vector>

#include "platform/testing/reference_spline.h"

namespace tivro::testing {

struct ExtractAnswers {
  double E1, E0, E2, E3;
  int p1;
  double kmin, kmax;
  int n, p2, final_n;
};

struct ExtractReference {
  std::vector<double> grid_E, correct, mu0_1, k, chi_w;
  std::vector<double> chi, mu0_total;  // before normalisation
  double J = 0;                        // the edge jump
};

// Least squares by the normal equations, solved with partial pivoting in
// long double.
inline std::vector<double> LeastSquares(const std::vector<double>& x, const std::vector<double>& y, int p) {
  const int m = p + 1;
  std::vector<std::vector<long double>> A(m, std::vector<long double>(m + 1, 0));
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::vector<long double> pw(2 * m, 1);
    for (int j = 1; j < 2 * m; ++j) pw[j] = pw[j - 1] * x[i];
    for (int r = 0; r < m; ++r) {
      for (int c = 0; c < m; ++c) A[r][c] += pw[r + c];
      A[r][m] += pw[r] * y[i];
    }
  }
  for (int k = 0; k < m; ++k) {
    int piv = k;
    for (int i = k + 1; i < m; ++i)
      if (std::fabs(A[i][k]) > std::fabs(A[piv][k])) piv = i;
    std::swap(A[k], A[piv]);
    for (int i = k + 1; i < m; ++i) {
      const long double f = A[i][k] / A[k][k];
      for (int j = k; j <= m; ++j) A[i][j] -= f * A[k][j];
    }
  }
  std::vector<double> c(m);
  for (int i = m - 1; i >= 0; --i) {
    long double s = A[i][m];
    for (int j = i + 1; j < m; ++j) s -= A[i][j] * c[j];
    c[i] = static_cast<double>(s / A[i][i]);
  }
  return c;
}

inline double Poly(const std::vector<double>& c, double x) {
  double s = 0, pw = 1;
  for (double v : c) s += v * pw, pw *= x;
  return s;
}

inline ExtractReference ReferenceExtraction(const std::vector<double>& E, const std::vector<double>& mu,
                                            const ExtractAnswers& a) {
  ExtractReference r;
  // STEP #1: mu = A + B t, t = 1/E^3, over E <= E1 (Cramer's rule).
  long double n = 0, st = 0, stt = 0, sy = 0, sty = 0;
  for (std::size_t i = 0; i < E.size() && E[i] <= a.E1; ++i) {
    const long double t = 1.0L / (static_cast<long double>(E[i]) * E[i] * E[i]);
    n += 1, st += t, stt += t * t, sy += mu[i], sty += t * mu[i];
  }
  const long double det = n * stt - st * st;
  const double A = static_cast<double>((stt * sy - st * sty) / det);
  const double B = static_cast<double>((n * sty - st * sy) / det);
  std::vector<double> mb(E.size());
  for (std::size_t i = 0; i < E.size(); ++i) mb[i] = mu[i] - (A + B / (E[i] * E[i] * E[i]));
  // STEP #2: cut at E3, fine grid above E0.
  std::size_t N = 0;
  while (N < E.size() && E[N] < a.E3) ++N;
  N = std::min(N + 1, E.size());
  std::size_t i0 = 0;
  while (E[i0] < a.E0) ++i0;
  const double gap = E[i0] - a.E0;
  const int m = std::max(5, static_cast<int>(gap));
  std::vector<double> sx(E.begin() + (i0 - 4), E.begin() + (i0 + 4)), sy8(mb.begin() + (i0 - 4), mb.begin() + (i0 + 4));
  const FmmSpline eight(sx, sy8);
  for (std::size_t i = 0; i < i0; ++i) r.grid_E.push_back(E[i]), r.correct.push_back(mb[i]);
  for (int j = 1; j <= m - 2; ++j) {
    const double e = a.E0 + j * gap / (m - 1);
    r.grid_E.push_back(e), r.correct.push_back(eight(e));
  }
  for (std::size_t i = i0; i < N; ++i) r.grid_E.push_back(E[i]), r.correct.push_back(mb[i]);
  const std::vector<double>& G = r.grid_E;
  const std::size_t NG = G.size();
  std::size_t i2 = 0;
  while (G[i2] <= a.E2) ++i2;
  const FmmSpline all(G, r.correct);
  std::vector<double> w, v;
  for (std::size_t j = 0; j < NG - i2; ++j) {
    const double u = G[i2] + j * (G[NG - 1] - G[i2]) / (NG - 1 - i2);
    w.push_back((u - G[0]) / G[NG - 1]);
    v.push_back(all(u));
  }
  const auto c1 = LeastSquares(w, v, a.p1);
  for (double e : G) r.mu0_1.push_back(Poly(c1, (e - G[0]) / G[NG - 1]));
  // STEP #3: k grid, polynomial zero-line.
  std::vector<double> m1;
  for (std::size_t i = 0; i < NG; ++i) {
    const double e = G[i];
    if (e < a.E0 + 3.81 * a.kmin * a.kmin) continue;
    const double k = std::sqrt((e - a.E0) * 2 / 7.62);
    r.k.push_back(k);
    r.chi_w.push_back((r.correct[i] - r.mu0_1[i]) * std::pow(k, a.n));
    m1.push_back(r.mu0_1[i]);
    if (e >= a.E0 + 3.81 * a.kmax * a.kmax) break;
  }
  const std::size_t K = r.k.size();
  const FmmSpline sk(r.k, r.chi_w);
  std::vector<double> kap, eta;
  for (std::size_t j = 0; j < K; ++j) {
    kap.push_back(r.k[0] + j * (r.k[K - 1] - r.k[0]) / (K - 1));
    eta.push_back(sk(kap.back()));
  }
  const auto c2 = LeastSquares(kap, eta, a.p2);
  std::vector<double> mu0_total(K);
  for (std::size_t i = 0; i < K; ++i) {
    const double z = Poly(c2, r.k[i]);
    mu0_total[i] = m1[i] + z / std::pow(r.k[i], a.n);
    r.chi_w[i] = (r.chi_w[i] - z) / std::pow(r.k[i], a.n);  // chi, unweighted
  }
  // STEP #5: the edge jump over the first five k points, then k^n.
  const double J = (m1[0] + m1[1] + m1[2] + m1[3] + m1[4]) / 5;
  r.J = J;
  r.chi = r.chi_w;
  r.mu0_total = mu0_total;
  for (std::size_t i = 0; i < K; ++i) {
    r.chi_w[i] = r.chi_w[i] / (J * (mu0_total[i] / J)) * std::pow(r.k[i], a.final_n);
  }
  return r;
}

}  // namespace tivro::testing

#endif  // TIVRO_EXTRACTION_TESTING_EXTRACT_REFERENCE_H_
