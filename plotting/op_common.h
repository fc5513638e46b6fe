// Plain data and checks shared by the numbered operations 5 to 30.
//
// An operation computes on copies of its operands (`Curve`s) and returns
// either its result or the reason it cannot be done; the dialogue then
// stores the result or refuses with that reason, so a refused operation
// changes nothing in memory.  Nothing here prints.
#ifndef TIVRO_PLOTTING_OP_COMMON_H_
#define TIVRO_PLOTTING_OP_COMMON_H_

#include <span>
#include <string>
#include <vector>

#include "plotting/spectrum_memory.h"
#include "shared/numerics.h"

namespace tivro::graph {

// The points of one spectrum: x[i], y[i], i from 0.
struct Curve {
  std::vector<double> x;
  std::vector<double> y;
  int size() const { return static_cast<int>(x.size()); }
};

// A copy of the `count` points of a slot.
Curve CurveOf(const MemorySlot& slot);

// A value, or why it could not be computed (`why` empty on success).
template <typename T>
struct Checked {
  T value{};
  std::string why;
  bool ok() const { return why.empty(); }
};
template <typename T>
Checked<T> Fail(std::string why) {
  return Checked<T>{T{}, std::move(why)};
}

// Why no interpolating spline can go through `c` (fewer than two points,
// or an abscissa that does not increase, named by its point number from
// 1); empty when one can.
std::string SplineProblem(const Curve& c, const std::string& what);

// The interpolating spline through a curve that passed SplineProblem.
class CurveSpline {
 public:
  explicit CurveSpline(const Curve& c);
  double operator()(double u) const;
  // The cubic of interval j (from 0) at u, extended beyond the interval.
  double Piece(int j, double u) const;
  int Interval(double u) const;

 private:
  Curve knots_;
  SplineCoeffs s_;
};

// Why `c` holds a value that is not a finite number (the first such point,
// from 1, in words); empty when all are finite.
std::string NotFinite(const Curve& c, const std::string& what);
std::string NotFinite(std::span<const double> v, const std::string& what);

// Whether the power a^p is a real number: a >= 0, or p whole.
bool PowerDefined(double a, double p);

// arcsin extended to every real: pi/2 for x >= 1, atan(x/sqrt(1 - x^2))
// inside, and odd (arcsin(-x) = -arcsin(x)), so -pi/2 for x <= -1.  The
// odd extension is the arcsine's own symmetry: a negative sin(theta) or a
// negative Q is the mirrored angle, not an undefined one.
double ArcSin(double x);

// Whether the two curves share their abscissae over their common length
// (to 1e-7 of the larger magnitude: files of 9 significant digits still match);
// on false `bad` is the first differing point from 1.
bool SameAbscissae(const Curve& a, const Curve& b, int* bad);

// A memory number written in 2 characters (" 5", "12"), as names use it.
std::string Number2(int n);
// The character of code 48 + n, as option 7 and 18 names use it ('1' for
// 1, ':' for 10).
char NumberChar(int n);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_COMMON_H_
