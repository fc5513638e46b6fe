/*
 * Validates a table and builds its spline and mean spacing h in FinishTable, which must run first
 * since the other functions read t.spline and t.h. TableInterval finds the spline interval by
 * bisection, and TableIntervalFrom finds the same interval by walking from a guess. EvalTableAt
 * evaluates that interval's cubic at u and at u ± h.
 */
#include "fitting/fit_table.h"

#include <cmath>

namespace tivro {

std::string FinishTable(FitTable& t) {
  const int n = static_cast<int>(t.x.size());
  if (n < 2) return "it holds fewer than 2 points";
  if (n > kFitTableCapacity) {
    return "it holds more than " + std::to_string(kFitTableCapacity) + " points";
  }
  int bad = 0;
  if (!StrictlyIncreasing(t.x, &bad)) {
    return "its k values do not increase at point " + std::to_string(bad + 1);
  }
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(t.x[i]) || !std::isfinite(t.y[i])) {
      return "point " + std::to_string(i + 1) + " is not a finite number";
    }
  }
  t.spline = SplineCoefficients(t.x, t.y);
  // For example, 400 knots from 0.05 to 20 give h = 19.95/399 = 0.05.
  t.h = (t.x[n - 1] - t.x[0]) / (n - 1);
  return "";
}

int TableInterval(const FitTable& t, double u) {
  const int n = static_cast<int>(t.x.size());
  // Knots numbered from 1: the invariant is x_i <= u < x_j.
  int i = 1, j = n + 1;
  while (j > i + 1) {
    const int k = (i + j) / 2;
    if (u < t.x[k - 1]) {
      j = k;
    } else {
      i = k;
    }
  }
  return i - 1;
}

int TableIntervalFrom(const FitTable& t, double u, int from) {
  const int n = static_cast<int>(t.x.size());
  // Clamps the guess into 0..n-1 before walking down or up.
  int i = from < 0 ? 0 : (from >= n ? n - 1 : from);
  while (i > 0 && u < t.x[i]) --i;
  while (i < n - 1 && u >= t.x[i + 1]) ++i;
  return i;
}

TableValue EvalTableAt(const FitTable& t, double u, int i) {
  const double* b = t.spline.b.data();
  const double* c = t.spline.c.data();
  const double* d = t.spline.d.data();
  auto poly = [&](double v) {
    const double dx = v - t.x[i];
    return t.y[i] + dx * (b[i] + dx * (c[i] + dx * d[i]));
  };
  // Both u + h and u - h use interval i's polynomial even when they fall outside it.
  return {poly(u), poly(u + t.h) - poly(u - t.h)};
}

}  // namespace tivro
