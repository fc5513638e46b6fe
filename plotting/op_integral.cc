/*
 * Integrates a stored spectrum and finds its centre of gravity, and separately computes the
 * weighted mean and central moments of a distribution, each over an interval the user types.
 * IntegrateCurve resamples the spline through the data at 500 equal steps and integrates the cubic
 * of each small interval exactly, whereas DistributionMoments sums the raw points with no
 * interpolation. Both dialogue options share AskInterval, refuse through RefuseOperation when the
 * Checked result fails, and wait for a key after printing.
 */
#include "plotting/op_integral.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"
#include "plotting/op_dialogue.h"
#include "shared/number_format.h"

namespace tivro::graph {
namespace {

// Number of resampled points, which gives 499 equal intervals between a and b.
constexpr int kResampled = 500;

// The interval typed, clamped to the data.
std::vector<double> AskInterval(GraphSession& s, const Curve& c) {
  s.con.WriteLine("Enter interval of integration Xmin, Xmax: ");
  std::vector<double> v = AskReals(s.con, "", 2);
  if (!c.x.empty()) {
    // Clamping uses front and back as the smallest and largest x, so it assumes sorted data; a
    // reversed pair is passed on unchanged for the computation to refuse.
    v[0] = std::max(v[0], c.x.front());
    v[1] = std::min(v[1], c.x.back());
  }
  return v;
}

// The last index with x <= limit, 0 when none.
std::size_t LastAtMost(const std::vector<double>& x, double limit) {
  // Scans the whole vector without stopping early, so the highest qualifying index wins; a result
  // of 0 cannot be told apart from "no x qualifies".
  std::size_t last = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] <= limit) last = i;
  }
  return last;
}

}  // namespace

Checked<IntegralResult> IntegrateCurve(const Curve& c, double a, double b) {
  if (std::string why = SplineProblem(c, "the spectrum"); !why.empty()) return Fail<IntegralResult>(why);
  a = std::max(a, c.x.front());
  b = std::min(b, c.x.back());
  if (!(b > a)) return Fail<IntegralResult>("The interval of integration holds no width of the data.");
  const CurveSpline first(c);
  Curve t;
  for (int i = 0; i < kResampled; ++i) {
    // x_i = a + (b - a) i / 499, so the first and last resampled points are exactly a and b.
    t.x.push_back(a + (b - a) * i / (kResampled - 1));
    t.y.push_back(first(t.x.back()));
  }
  // A second spline through the resampled points supplies the per-interval coefficients b, c and d
  // used below.
  const SplineCoeffs sc = SplineCoefficients(t.x, t.y);
  const double h = t.x[1] - t.x[0];
  long double integral = 0, moment = 0, magnitude = 0;
  for (std::size_t i = 0; i + 1 < t.x.size(); ++i) {
    // Exact integral over one interval of the cubic y_i + b s + c s^2 + d s^3 in s = x - x_i,
    // written in nested form: h y + h^2 b/2 + h^3 c/3 + h^4 d/4.
    const double piece = h * (t.y[i] + h * (sc.b[i] / 2 + h * (sc.c[i] / 3 + h * sc.d[i] / 4)));
    integral += piece;
    magnitude += std::fabs(piece);
    // Each piece is weighted by the midpoint of its interval, not by its own exact first moment.
    moment += (t.x[i] + t.x[i + 1]) / 2 * piece;
  }
  // Positive and negative parts that cancel to rounding leave no centre.
  if (std::fabs(integral) <= 1e-12 * magnitude) return Fail<IntegralResult>("The integral is 0: the centre of gravity is not defined.");
  // Moment divided by integral: y = 1 over 0..2 gives an integral of 2, a moment of 2 and a centre
  // of 1.
  const IntegralResult r{static_cast<double>(integral), static_cast<double>(moment / integral)};
  if (!std::isfinite(r.integral) || !std::isfinite(r.centre)) {
    return Fail<IntegralResult>("The integral is not a finite number.");
  }
  return {r, ""};
}

// Both ratios divide by M2, which DistributionMoments makes sure is positive before it returns.
double Moments::Obliquity() const { return m3 / (m2 * std::sqrt(m2)); }
double Moments::Kurtosis() const { return m4 / (m2 * m2) - 3; }

Checked<Moments> DistributionMoments(const Curve& c, double a, double b) {
  if (c.x.empty()) return Fail<Moments>("The spectrum holds no point.");
  a = std::max(a, c.x.front());
  b = std::min(b, c.x.back());
  // i1 is the last point at or below a, so it may lie left of a: with x = 0, 1, 2, 3 and a = 1.5
  // the sums start at index 1.
  const std::size_t i1 = LastAtMost(c.x, a), i2 = LastAtMost(c.x, b);
  long double W = 0, xy = 0;
  for (std::size_t i = i1; i <= i2; ++i) {
    W += c.y[i];
    xy += c.x[i] * c.y[i];
  }
  // W == 0 also covers positive and negative weights that cancel, and an empty range (i2 < i1)
  // leaves W at 0 too.
  if (W == 0 || i2 < i1) return Fail<Moments>("The distribution has no weight in the interval.");
  Moments m;
  m.mean = static_cast<double>(xy / W);
  long double s[5] = {0, 0, 0, 0, 0};
  for (std::size_t i = i1; i <= i2; ++i) {
    // Deviations are kept in long double; the sum for m1 is zero in exact arithmetic, so m1 shows
    // only rounding.
    const long double d = c.x[i] - m.mean;
    s[0] += std::fabs(d) * c.y[i];
    s[1] += d * c.y[i];
    s[2] += d * d * c.y[i];
    s[3] += d * d * d * c.y[i];
    s[4] += d * d * d * d * c.y[i];
  }
  m.distortion = static_cast<double>(s[0] / W);
  m.m1 = static_cast<double>(s[1] / W);
  m.m2 = static_cast<double>(s[2] / W);
  m.m3 = static_cast<double>(s[3] / W);
  m.m4 = static_cast<double>(s[4] / W);
  // Written negated so that a NaN second moment is refused as well.
  if (!(m.m2 > 0)) return Fail<Moments>("The second moment is not positive: obliquity and kurtosis are not defined.");
  return {m, ""};
}

void IntegralOption(GraphSession& s) {
  const int n = AskSlot(s, "Enter memory number with data: ");
  if (!s.memory[n].occupied) return;
  const Curve c = CurveOf(s.memory[n]);
  const std::vector<double> v = AskInterval(s, c);
  const Checked<IntegralResult> r = IntegrateCurve(c, v[0], v[1]);
  if (!r.ok()) return RefuseOperation(s, r.why);
  s.con.WriteLine("Integral= " + FormatReal(r.value.integral) + "   Center of gravity= " + FormatReal(r.value.centre));
  PressAnyKey(s);
}

void MomentsOption(GraphSession& s) {
  s.con.WriteLine("");
  s.con.WriteLine("**** Calculation of Distribution Moments ****");
  const int n = AskSlot(s, "Enter memory number: ");
  if (!s.memory[n].occupied) return;
  const Curve c = CurveOf(s.memory[n]);
  const std::vector<double> v = AskInterval(s, c);
  const Checked<Moments> r = DistributionMoments(c, v[0], v[1]);
  if (!r.ok()) return RefuseOperation(s, r.why);
  const Moments& m = r.value;
  // kAngstrom is a single char, wrapped into a one-character string for the concatenations below.
  const std::string A(1, kAngstrom);
  auto f = [](double x) { return FormatFixed(x, 9, 5); };
  for (const std::string& line :
       {std::string(), "Weighted mean value: " + FormatFixed(m.mean, 8, 4) + " " + A + ".", std::string(),
        "The first  central moment M1: " + f(m.m1) + " " + A + ".     M1=0 for a Gaussian",
        "The second central moment M2: " + f(m.m2) + " " + A + "^2.   M2 is dispersion or variance",
        "The third  central moment M3: " + f(m.m3) + " " + A + "^3.   M3=0 for a Gaussian",
        "The fourth central moment M4: " + f(m.m4) + " " + A + "^4.   M4=3*M2^2 for a Gaussian", std::string(),
        "Obliquity (Obl=M3/M2^3/2): " + f(m.Obliquity()) + ".   Obl=0 for a Gaussian !",
        "Kurtosis  (Kur=M4/M2^2-3): " + f(m.Kurtosis()) + ".   Kur=0 for a Gaussian !", std::string(),
        "Distortion: " + f(m.distortion) + "  " + A + ".", std::string()}) {
    s.con.WriteLine(line);
  }
  PressAnyKey(s);
}

}  // namespace tivro::graph
