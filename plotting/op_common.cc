/*
 * Helpers shared by the operations: copying a slot into a Curve, checking that a curve can carry a
 * spline, evaluating that spline, checking finiteness and matching abscissae, and formatting
 * memory numbers. CurveSpline keeps its own copy of the knots, so it stays usable after the slot
 * it came from changes.
 */
#include "plotting/op_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shared/number_format.h"

namespace tivro::graph {

Curve CurveOf(const MemorySlot& slot) {
  // A negative count gives no points, and a count beyond the stored vectors is clipped to their
  // length. y is then padded with zeros or cut to x's length, so both always have equal size.
  const auto n = static_cast<std::size_t>(std::max(0, slot.count));
  Curve c;
  c.x.assign(slot.x.begin(), slot.x.begin() + static_cast<std::ptrdiff_t>(std::min(n, slot.x.size())));
  c.y.assign(slot.y.begin(), slot.y.begin() + static_cast<std::ptrdiff_t>(std::min(n, slot.y.size())));
  c.y.resize(c.x.size(), 0.0);
  return c;
}

std::string SplineProblem(const Curve& c, const std::string& what) {
  if (c.size() < 2) return what + " has " + std::to_string(c.size()) + " point(s): a spline needs at least 2.";
  int bad = 0;
  // Equal neighbours fail as well as decreasing ones, since the x values must strictly increase;
  // the point number shown is the reported index plus one.
  if (!StrictlyIncreasing(c.x, &bad)) {
    return "The x values of " + what + " do not increase at point " + std::to_string(bad + 1) +
           ": a spline needs increasing x (sort it with option 15).";
  }
  if (const std::string why = NotFinite(c, what); !why.empty()) return why;
  return "";
}

CurveSpline::CurveSpline(const Curve& c) : knots_(c), s_(SplineCoefficients(c.x, c.y)) {}

double CurveSpline::operator()(double u) const { return SplineValue(u, knots_.x, knots_.y, s_); }

int CurveSpline::Interval(double u) const { return SplineInterval(u, knots_.x); }

// Horner form of y_j + b_j h + c_j h^2 + d_j h^3, with h measured from knot j. u may lie outside
// interval j, and the same cubic is then simply continued.
double CurveSpline::Piece(int j, double u) const {
  const auto k = static_cast<std::size_t>(j);
  const double h = u - knots_.x[k];
  return knots_.y[k] + h * (s_.b[k] + h * (s_.c[k] + h * s_.d[k]));
}

std::string NotFinite(std::span<const double> v, const std::string& what) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!std::isfinite(v[i])) {
      return "The result would not be a finite number at point " + std::to_string(i + 1) + " of " + what + ".";
    }
  }
  return "";
}

std::string NotFinite(const Curve& c, const std::string& what) {
  if (std::string why = NotFinite(c.x, what + " (x)"); !why.empty()) return why;
  return NotFinite(c.y, what);
}

// Example: (-8)^(1/3) is refused because 1/3 is not whole, while (-8)^2 and 0^0.5 are allowed.
bool PowerDefined(double a, double p) { return a >= 0 || p == std::trunc(p); }

double ArcSin(double x) {
  if (x < 0) return -ArcSin(-x);
  if (x >= 1) return std::numbers::pi / 2;
  if (x == 0) return 0;
  // Inside (0, 1) this equals asin(x); e.g. x = 0.5 gives atan(0.5/0.866) = pi/6.
  return std::atan(x / std::sqrt(1 - x * x));
}

bool SameAbscissae(const Curve& a, const Curve& b, int* bad) {
  const int n = std::min(a.size(), b.size());
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double scale = std::max({1.0, std::fabs(a.x[k]), std::fabs(b.x[k])});
    // The tolerance is relative above magnitude 1: at x = 1000 the values may differ by up to
    // 1e-4, while below 1 the limit is an absolute 1e-7.
    if (std::fabs(a.x[k] - b.x[k]) > 1e-7 * scale) {
      if (bad != nullptr) *bad = i + 1;
      return false;
    }
  }
  return true;
}

std::string Number2(int n) { return FormatInt(n, 2); }

char NumberChar(int n) { return static_cast<char>(48 + n); }

}  // namespace tivro::graph
