#include "extraction/fitting_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tivro {
namespace {

TEST(RaisePower, WholePowersByRepeatedProducts) {
  struct Case {
    double x;
    int n;
    double want;
  } cases[] = {{0, 0, 1}, {-2, 3, -8}, {5, -1, 1}, {0, 5, 0}, {1.5, 1, 1.5}, {3, 4, 81}, {-1, 7, -1}};
  for (const auto& c : cases) EXPECT_EQ(RaisePower(c.x, c.n), c.want) << c.x << "^" << c.n;
  // The products are rounded one by one: 0.1^3 is (0.1*0.1)*0.1, not pow().
  EXPECT_EQ(RaisePower(0.1, 3), (1.0 * 0.1 * 0.1) * 0.1);
}

std::vector<double> Energies(double from, double to, int n) {
  std::vector<double> e(n);
  for (int i = 0; i < n; ++i) e[i] = from + (to - from) * i / (n - 1);
  return e;
}

TEST(VictoreenFit, RecoversAnExactBackground) {
  const auto E = Energies(8000, 8900, 40);
  std::vector<double> mu;
  for (double e : E) mu.push_back(0.3 + 2e11 / (e * e * e));
  const auto r = VictoreenFit(E, mu);
  ASSERT_TRUE(r.usable);
  EXPECT_TRUE(r.converged);
  EXPECT_NEAR(r.A, 0.3, 1e-6);
  EXPECT_NEAR(r.B, 2e11, 2e11 * 1e-6);
  EXPECT_EQ(r.zero_terms, 0);
}

// The fault the bound mends: with fewer than two points (or all energies
// equal) the normal equations are singular and the unbounded loop never
// ended; such a fit is reported unusable.
TEST(VictoreenFit, SingularRangesAreUnusable) {
  const std::vector<double> one = {8000}, mu1 = {1.0};
  EXPECT_FALSE(VictoreenFit(one, mu1).usable);
  const std::vector<double> none;
  EXPECT_FALSE(VictoreenFit(none, none).usable);
  const std::vector<double> same = {8000, 8000, 8000}, mu3 = {1, 2, 3};
  EXPECT_FALSE(VictoreenFit(same, mu3).usable);
}

// Absorption in raw counts: sums of order 1e9 keep the residuals above
// 1e-6 by rounding alone.  The fit must end, usable and close to the truth.
TEST(VictoreenFit, RawCountsEndWithinTheBound) {
  const auto E = Energies(8000, 8900, 300);
  std::vector<double> mu;
  for (std::size_t i = 0; i < E.size(); ++i) {
    mu.push_back(3e6 + 4e17 / (E[i] * E[i] * E[i]) + ((i * 7919) % 101) * 13.0);
  }
  const auto r = VictoreenFit(E, mu);
  ASSERT_TRUE(r.usable);
  EXPECT_LE(r.passes, kVictoreenMaxPasses);
  EXPECT_NEAR(r.A, 3e6, 3e6 * 1e-3);
  EXPECT_NEAR(r.B, 4e17, 4e17 * 1e-2);
}

// The refinement written out as the unbounded loop, for comparison.
std::pair<double, double> UnboundedRefinement(const std::vector<double>& E,
                                              const std::vector<double>& mu) {
  double n = 0, S1 = 0, S2 = 0, Sy = 0, Sty = 0;
  for (std::size_t i = 0; i < E.size(); ++i) {
    const double t = 1.0 / E[i];
    const double t1 = t * t * t, t2 = t1 * t * t * t;
    n += 1, S1 += t1, S2 += t2, Sy += mu[i], Sty += t1 * mu[i];
  }
  const double D = S2 * n - S1 * S1;
  double A = 0, B = 0, r1 = Sy, r2 = Sty;
  for (int pass = 0; pass < 100000; ++pass) {
    A += S2 * r1 / D - S1 * r2 / D;
    B += n * r2 / D - S1 * r1 / D;
    r1 = Sy - n * A - S1 * B;
    r2 = Sty - S1 * A - S2 * B;
    if (std::fabs(r1) <= 1e-6 && std::fabs(r2) <= 1e-6) break;
  }
  return {A, B};
}

TEST(VictoreenFit, NormalisedDataGiveTheUnboundedResult) {
  const auto E = Energies(8600, 8970, 80);
  std::vector<double> mu;
  for (std::size_t i = 0; i < E.size(); ++i) {
    mu.push_back(0.12 + 1.1e11 / (E[i] * E[i] * E[i]) + 0.002 * std::sin(0.37 * i));
  }
  const auto r = VictoreenFit(E, mu);
  const auto [A, B] = UnboundedRefinement(E, mu);
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(r.A, A);
  EXPECT_EQ(r.B, B);
}

TEST(VictoreenFit, CountsUnderflowingTerms) {
  // 1/E^6 underflows for E = 1e60, 1/E^3 as well for E = 1e120.
  const std::vector<double> E = {1e60, 2e60, 1e120}, mu = {1, 1, 1};
  EXPECT_EQ(VictoreenFit(E, mu).zero_terms, 4);
}

TEST(CroutSolve, OneEquationAndASmallSystem) {
  NormalMatrix M{};
  M[0][0] = 4, M[0][1] = 10;
  EXPECT_EQ(CroutSolve(1, M), std::vector<double>{2.5});
  // 2x + y - z = 8; -3x - y + 2z = -11; -2x + y + 2z = -3  ->  (2, 3, -1)
  NormalMatrix A{};
  const double rows[3][4] = {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}};
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 4; ++s) A[r][s] = rows[r][s];
  const auto c = CroutSolve(3, A);
  EXPECT_NEAR(c[0], 2, 1e-14);
  EXPECT_NEAR(c[1], 3, 1e-14);
  EXPECT_NEAR(c[2], -1, 1e-14);
}

// Polynomials with exactly representable coefficients on small integer
// abscissae: the fit must return them.
TEST(PolyFit, ReturnsExactPolynomials) {
  struct Case {
    std::vector<double> coef;
    int points;
    double tol;
  } cases[] = {
      {{0.5}, 5, 1e-15},
      {{-1, 2}, 2, 1e-14},
      {{1, -0.5, 0.25}, 7, 1e-12},
      {{2, 0, -3, 0.125}, 9, 1e-10},
      {{0.5, 1, -1, 0.5, -0.25, 0.0625}, 12, 1e-7},
  };
  for (const auto& c : cases) {
    std::vector<double> x, y;
    for (int i = 0; i < c.points; ++i) {
      x.push_back(0.25 * i - 1);
      y.push_back(PolyValue(c.coef, x.back()));
    }
    const auto got = PolyFit(x, y, static_cast<int>(c.coef.size()) - 1);
    ASSERT_EQ(got.size(), c.coef.size());
    for (std::size_t j = 0; j < got.size(); ++j) {
      EXPECT_NEAR(got[j], c.coef[j], c.tol) << "power " << j << " of a degree "
                                            << c.coef.size() - 1 << " fit";
    }
  }
}

TEST(PolyFit, PowerZeroIsTheMeanAndPowerOneTheLineThroughTwoPoints) {
  const std::vector<double> x = {1, 2, 4, 8}, y = {3, -1, 7, 2};
  EXPECT_NEAR(PolyFit(x, y, 0)[0], 11.0 / 4, 1e-15);
  const std::vector<double> x2 = {2, 5}, y2 = {1, 7};
  const auto line = PolyFit(x2, y2, 1);
  EXPECT_NEAR(line[0], -3, 1e-13);
  EXPECT_NEAR(line[1], 2, 1e-13);
}

// --- SmoothingSpline against a dense solution of the same problem ---

// A small irregular data set.
void IrregularData(std::vector<double>& x, std::vector<double>& y) {
  const double xs[] = {0.0, 0.3, 0.45, 1.1, 1.4, 2.2, 2.3, 3.0, 3.7, 4.1, 4.9, 5.5};
  for (double v : xs) {
    x.push_back(v);
    y.push_back(std::sin(1.3 * v) + 0.3 * std::cos(7.1 * v) + 0.1 * v);
  }
}

// Dense Gaussian elimination with partial pivoting on a copy.
std::vector<double> DenseSolve(std::vector<std::vector<double>> A, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t piv = k;
    for (std::size_t i = k + 1; i < n; ++i)
      if (std::fabs(A[i][k]) > std::fabs(A[piv][k])) piv = i;
    std::swap(A[k], A[piv]);
    std::swap(b[k], b[piv]);
    for (std::size_t i = k + 1; i < n; ++i) {
      const double f = A[i][k] / A[k][k];
      for (std::size_t j = k; j < n; ++j) A[i][j] -= f * A[k][j];
      b[i] -= f * b[k];
    }
  }
  std::vector<double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    for (std::size_t j = i + 1; j < n; ++j) s -= A[i][j] * x[j];
    x[i] = s / A[i][i];
  }
  return x;
}

// The penalised problem: minimise sum((g_i - y_i)/delta)^2 + alpha * int g''^2
// over natural cubic splines with knots x.  With Q the second-difference
// matrix and R the banded Gram matrix of the second derivatives
// (Green & Silverman 1994, section 2.1), int g''^2 = g^T Q R^-1 Q^T g and
// the minimiser solves (I + alpha delta^2 Q R^-1 Q^T) g = y.
std::vector<double> DensePenalised(const std::vector<double>& x, const std::vector<double>& y,
                                   double delta, double alpha) {
  const std::size_t n = x.size(), m = n - 2;
  std::vector<double> h(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) h[i] = x[i + 1] - x[i];
  std::vector<std::vector<double>> Q(n, std::vector<double>(m, 0.0)), R(m, std::vector<double>(m, 0.0));
  for (std::size_t j = 0; j < m; ++j) {
    Q[j][j] = 1 / h[j];
    Q[j + 1][j] = -1 / h[j] - 1 / h[j + 1];
    Q[j + 2][j] = 1 / h[j + 1];
    R[j][j] = (h[j] + h[j + 1]) / 3;
    if (j + 1 < m) R[j][j + 1] = R[j + 1][j] = h[j + 1] / 6;
  }
  // K = Q R^-1 Q^T, column by column.
  std::vector<std::vector<double>> K(n, std::vector<double>(n, 0.0));
  for (std::size_t c = 0; c < n; ++c) {
    std::vector<double> qt(m);
    for (std::size_t j = 0; j < m; ++j) qt[j] = Q[c][j];
    const auto w = DenseSolve(R, qt);
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t j = 0; j < m; ++j) K[r][c] += Q[r][j] * w[j];
  }
  for (auto& row : K)
    for (double& v : row) v *= alpha * delta * delta;
  for (std::size_t i = 0; i < n; ++i) K[i][i] += 1;
  return DenseSolve(K, y);
}

double Misfit(const std::vector<double>& g, const std::vector<double>& y, double delta) {
  double s = 0;
  for (std::size_t i = 0; i < g.size(); ++i) s += (g[i] - y[i]) * (g[i] - y[i]) / (delta * delta);
  return s;
}

TEST(SmoothingSpline, AgreesWithTheDensePenalisedSolution) {
  std::vector<double> x, y;
  IrregularData(x, y);
  for (double delta : {1.0, 0.2}) {
    for (double S : {0.05, 0.3, 1.0}) {
      const double Sd = S / (delta * delta);
      const auto z = SmoothingSpline(x, y, delta, Sd);
      const double F = Misfit(z, y, delta);
      // Reinsch's iteration stops once the misfit reaches S from below.
      EXPECT_NEAR(F, Sd, 0.02 * Sd);
      // The dense solution with the same misfit: bisection on log alpha
      // (the misfit grows with alpha).
      double lo = -20, hi = 20;
      for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (Misfit(DensePenalised(x, y, delta, std::exp(mid)), y, delta) < F ? lo : hi) = mid;
      }
      const auto g = DensePenalised(x, y, delta, std::exp(0.5 * (lo + hi)));
      for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(z[i], g[i], 1e-7) << "point " << i << ", S " << S << ", delta " << delta;
      }
    }
  }
}

TEST(SmoothingSpline, SmallSInterpolatesLargeSGivesTheStraightLine) {
  std::vector<double> x, y;
  IrregularData(x, y);
  const auto tight = SmoothingSpline(x, y, 1, 1e-12);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(tight[i], y[i], 1e-5);
  // Least-squares line written out.
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) sx += x[i], sy += y[i], sxx += x[i] * x[i], sxy += x[i] * y[i];
  const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx), a = (sy - b * sx) / n;
  const auto loose = SmoothingSpline(x, y, 1, 1e6);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(loose[i], a + b * x[i], 1e-4);
}

TEST(SmoothingSpline, FewerThanThreePointsAreReturnedUnchanged) {
  const std::vector<double> x = {1, 2}, y = {3, 5};
  EXPECT_EQ(SmoothingSpline(x, y, 1, 1), y);
}

}  // namespace
}  // namespace tivro
