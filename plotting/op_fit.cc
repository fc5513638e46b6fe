/*
 * Least-squares work for options 22, 23 and 26. Each Option function asks for memory numbers and
 * parameters on the console, then copies the slots into Curves. It hands them to a function that
 * returns a Checked value carrying a refusal text. It then prints numbers and either stores a
 * result through StoreResult or refuses through RefuseOperation. The fitting functions read no
 * session state, which is why the tests call them directly. Form 1 of the Victoreen fit is solved
 * here by refining the normal equations; form 2, polynomials and splines come from shared helpers.
 */
#include "plotting/op_fit.h"

#include <algorithm>
#include <cmath>

#include "extraction/fitting_routines.h"
#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"

namespace tivro::graph {
namespace {

// A refinement pass ends the loop once both residuals are at most this fraction of their
// right-hand sides Q1 and Q2.
constexpr double kRefinementTolerance = 1e-3;
// When this many passes run out, the last a and b are kept, not refused.
constexpr int kMaxRefinementPasses = 100;

// a f1 + b f2 ~ y by iterative refinement of the normal equations.
Checked<Victoreen> RefineTwoTerms(const std::vector<double>& f1, const std::vector<double>& f2,
                                  const std::vector<double>& y) {
  // The sums run over y.size() points, so f1 and f2 must hold at least as many values as y.
  double S11 = 0, S12 = 0, S22 = 0, Q1 = 0, Q2 = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    S11 += f1[i] * f1[i];
    S12 += f1[i] * f2[i];
    S22 += f2[i] * f2[i];
    Q1 += f1[i] * y[i];
    Q2 += f2[i] * y[i];
  }
  const double D = S11 * S22 - S12 * S12;
  // This refuses a determinant within 1e-12 of S11 S22, as when f1 and f2 are proportional.
  // Because the test is negated, a NaN D is refused too.
  if (!(std::fabs(D) > 1e-12 * S11 * S22)) return Fail<Victoreen>("The two terms of the fit cannot be told apart.");
  Victoreen v;
  // Starting from a = b = 0, the first pass is Cramer's solution itself. Later passes add the
  // solution for the residual r1, r2 that is left, which only corrects rounding.
  double r1 = Q1, r2 = Q2;
  for (int pass = 0; pass < kMaxRefinementPasses; ++pass) {
    v.a += (r1 * S22 - r2 * S12) / D;
    v.b += (r2 * S11 - r1 * S12) / D;
    r1 = Q1 - v.a * S11 - v.b * S12;
    r2 = Q2 - v.a * S12 - v.b * S22;
    // A NaN ratio, from Q and r both 0, fails both comparisons and so also ends the loop.
    if (!(std::fabs(r1 / Q1) > kRefinementTolerance || std::fabs(r2 / Q2) > kRefinementTolerance)) break;
  }
  if (!std::isfinite(v.a) || !std::isfinite(v.b)) return Fail<Victoreen>("The fit has no finite solution.");
  return {v, ""};
}

}  // namespace

// The first pass samples the experiment's spline at each model x and accumulates in long double.
// The second sums deviations from the mean A, so S2 is not taken as S1 minus N A^2. Example: model
// y 2 and 3 where the spline gives 1 and 1 yields diffs 1 and 2, A = 1.5, S1 = 5, S2 = 0.5 and S3
// = 2.
Checked<Comparison> CompareLeastSquares(const Curve& model, const Curve& experiment) {
  if (std::string why = SplineProblem(experiment, "the experiment"); !why.empty()) return Fail<Comparison>(why);
  if (model.size() < 1) return Fail<Comparison>("The model holds no point.");
  const CurveSpline spline(experiment);
  Comparison c;
  c.N = model.size();
  long double sum = 0, s1 = 0, s3 = 0;
  std::vector<double> diff;
  for (int i = 0; i < c.N; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double y2 = spline(model.x[k]);
    diff.push_back(model.y[k] - y2);
    sum += diff.back();
    s1 += diff.back() * diff.back();
    s3 += y2 * y2;
  }
  c.A = static_cast<double>(sum / c.N);
  long double s2 = 0;
  for (double d : diff) s2 += (d - c.A) * (d - c.A);
  c.S1 = static_cast<double>(s1);
  c.S2 = static_cast<double>(s2);
  c.S3 = static_cast<double>(s3);
  // Checking this after the sums gives every ratio printed by option 22 a nonzero divisor.
  if (c.S3 == 0) return Fail<Comparison>("The experiment is 0 at every x of the model: Summa[Y2^2] = 0.");
  if (!std::isfinite(c.S1 / c.S3)) return Fail<Comparison>("The sums are not finite numbers.");
  return {c, ""};
}

// The coefficients come constant first, p + 1 of them, as PolynomialOption reads them. Example: p
// = 6 with 6 points is refused with "needs 7 points; the spectrum has 6."
Checked<std::vector<double>> FitPolynomial(const Curve& c, int p) {
  using R = std::vector<double>;
  if (p < 0 || p > kMaxFitPower) return Fail<R>("The power of the polynomial runs from 0 to 11.");
  if (c.size() < p + 1) {
    return Fail<R>("A polynomial of power " + std::to_string(p) + " needs " + std::to_string(p + 1) +
                   " points; the spectrum has " + std::to_string(c.size()) + ".");
  }
  R coef = PolyFit(c.x, c.y, p);
  // Non-finite coefficients come from a singular system, so the refusal names the likely causes
  // instead of NotFinite's text.
  if (std::string why = NotFinite(coef, "the coefficients"); !why.empty()) {
    return Fail<R>("The fit has no finite solution (points with equal x, or a power too high for them).");
  }
  return {coef, ""};
}

Checked<Victoreen> FitVictoreen(const Curve& c, int form) {
  if (form != 1 && form != 2) return Fail<Victoreen>("The form is 1 or 2.");
  if (c.size() < 2) return Fail<Victoreen>("The fit needs at least 2 points.");
  // Every point is checked for E = 0 before either form is fitted.
  for (int i = 0; i < c.size(); ++i) {
    if (c.x[static_cast<std::size_t>(i)] == 0) {
      return Fail<Victoreen>("E = 0 at point " + std::to_string(i + 1) + ": the Victoreen terms divide by E.");
    }
  }
  if (form == 2) {
    const VictoreenResult r = VictoreenFit(c.x, c.y);
    if (!r.usable) return Fail<Victoreen>("The two terms of the fit cannot be told apart.");
    return {{r.A, r.B, r.zero_terms}, ""};
  }
  // Form 1 scales by the first energy, so u = 1 at the first point and u < 1 wherever a later
  // energy is larger.
  const double e1 = c.x.front();
  std::vector<double> f1, f2;
  int warnings = 0;
  for (double x : c.x) {
    const double u = e1 / x;
    // For each point this counts how many of u^3 to u^8 RaisePower returns as exactly 0, up to 6
    // per point. The count feeds only the printed warnings.
    for (int k = 3; k <= 8; ++k) warnings += RaisePower(u, k) == 0;
    f1.push_back(RaisePower(u, 3));
    f2.push_back(RaisePower(u, 4));
  }
  Checked<Victoreen> v = RefineTwoTerms(f1, f2, c.y);
  v.value.warnings = warnings;
  return v;
}

// The size test uses the unrounded quotient, so an oversized range is refused before any point is
// pushed. Example: 8000 to 9000 with dE = 0.5 gives 2001 points. Each x is i dE + Emin rather than
// a running sum, so steps do not drift. Form 2 ignores e1.
Checked<Curve> VictoreenGrid(const Victoreen& v, int form, double e1, double emin, double emax, double de) {
  if (!(de > 0) || !(emax >= emin)) return Fail<Curve>("The energy range needs Emin <= Emax and dE > 0.");
  if ((emax - emin) / de + 1 > kSlotCapacity) {
    return Fail<Curve>("The grid would hold more than " + std::to_string(kSlotCapacity) + " points.");
  }
  const int count = Round((emax - emin) / de) + 1;
  Curve r;
  for (int i = 0; i < count; ++i) {
    const double x = i * de + emin;
    const double u = e1 / x;
    r.x.push_back(x);
    r.y.push_back(form == 1 ? v.a * RaisePower(u, 3) + v.b * RaisePower(u, 4) : v.a + v.b / (x * x * x));
  }
  return {r, ""};
}

// Both numbers are asked before either is checked. An unoccupied slot ends the option silently,
// with nothing printed or stored.
void ComparisonOption(GraphSession& s) {
  const int m = AskSlot(s, "Enter memory number for spectrum1 (model): ");
  const int e = AskSlot(s, "Enter memory number for spectrum2 (experiment): ");
  if (!s.memory[m].occupied || !s.memory[e].occupied) return;
  const Checked<Comparison> r = CompareLeastSquares(CurveOf(s.memory[m]), CurveOf(s.memory[e]));
  if (!r.ok()) return RefuseOperation(s, r.why);
  const Comparison& c = r.value;
  s.con.WriteLine("Summa[(Y1-Y2)^2] = " + FormatReal(c.S1));
  s.con.WriteLine("Summa[(Y1-{Y2+A})^2] = " + FormatReal(c.S2) + "   A = " + FormatReal(c.A));
  s.con.WriteLine("(1/n) Summa[(Y1-Y2)^2] = " + FormatReal(c.S1 / c.N));
  s.con.WriteLine("Summa[(Y1-Y2)^2]/Summa[Y2^2] = " + FormatReal(c.S1 / c.S3));
  PressAnyKey(s);
}

// An empty data slot ends the option before the power is asked, while an empty x-axis slot is
// refused only after the power has been read.
void PolynomialOption(GraphSession& s) {
  const int d = AskSlot(s, "Enter memory number with data: ");
  const int r = AskSlot(s, "Enter memory number for the result: ");
  const int g = AskSlot(s, "Enter memory number with reference x-axis spectrum: ");
  if (!s.memory[d].occupied) return;
  const int p = AskInt(s.con, "Enter power of polynom: ");
  if (!s.memory[g].occupied) return RefuseOperation(s, "Memory " + std::to_string(g) + " holds no x axis.");
  const Checked<std::vector<double>> fit = FitPolynomial(CurveOf(s.memory[d]), p);
  if (!fit.ok()) return RefuseOperation(s, fit.why);
  const std::vector<double>& c = fit.value;
  // Each coefficient is written in 13-digit scientific form and each power padded to width 2,
  // giving " x^ 1".
  std::string line = " Y(x) = " + FormatSci(c[0], 13);
  for (int k = 1; k <= p; ++k) line += " + " + FormatSci(c[static_cast<std::size_t>(k)], 13) + " x^" + FormatInt(k, 2);
  s.con.WriteLine(" RESULT:");
  s.con.WriteLine(line);
  Curve result = CurveOf(s.memory[g]);  // copied before slot r (maybe g or d) is written
  for (std::size_t i = 0; i < result.x.size(); ++i) result.y[i] = PolyValue(c, result.x[i]);
  StoreResult(s, r, {result, ""}, "LSF^" + Number2(p) + " of " + Number2(d));
  PressAnyKey(s);
}

// The form and all three grid numbers are read before fitting, so a refused fit leaves none of
// this option's answers unread.
void VictoreenOption(GraphSession& s) {
  const int d = AskSlot(s, "Enter memory number with data: ");
  const int r = AskSlot(s, "Enter memory number for the result: ");
  if (!s.memory[d].occupied) return;
  s.con.WriteLine(" Enter 1 for Y=A/E^3+B/E^4 and 2 for Y=A+B/E^3: ");
  const int form = AskInt(s.con, "");
  s.con.WriteLine(" Enter energy range Emin, Emax and step dE for Y(E): ");
  const std::vector<double> e = AskReals(s.con, "", 3);
  const Curve c = CurveOf(s.memory[d]);
  const Checked<Victoreen> v = FitVictoreen(c, form);
  if (!v.ok()) return RefuseOperation(s, v.why);
  // At most three warning lines are printed, then the total when there are more.
  const std::string warning = form == 1 ? "!!! Error in arithmetic !!!" : "!!! Division on zero !!!";
  for (int i = 0; i < std::min(v.value.warnings, 3); ++i) s.con.WriteLine(warning);
  if (v.value.warnings > 3) s.con.WriteLine("(" + std::to_string(v.value.warnings) + " such terms in all)");
  // A failed grid still lets the coefficients print; StoreResult then refuses the grid and leaves
  // slot r as it was.
  const Checked<Curve> grid = VictoreenGrid(v.value, form, c.x.front(), e[0], e[1], e[2]);
  s.con.WriteLine("Coefficients are:   A=" + FormatReal(v.value.a) + "   B=" + FormatReal(v.value.b));
  StoreResult(s, r, grid, "Vict of #" + Number2(d));
  PressAnyKey(s);
}

}  // namespace tivro::graph
