/*
 * Fits the ratio-method polynomials to two stored spectra over an x range the user chooses. It
 * fits the log of their amplitude ratio against k^2 with a quadratic, and the difference of their
 * values against k with the odd terms a k + b k^3. Both options share AskRatioInput for the slots
 * and limits, and SelectRatioRange turns the limits into an index range checked against both
 * spectra. Each fit returns its data and fitted values, which the options plot with comparePlot
 * before printing the cumulant differences and waiting for a key.
 */
#include "plotting/op_ratio.h"

#include <cmath>

#include "extraction/fitting_routines.h"
#include "plotting/interactive_plot.h"
#include "plotting/op_dialogue.h"
#include "shared/number_format.h"

namespace tivro::graph {
namespace {

// The last index (from 0) with x < limit, 0 when there is none.
int LastBelow(const std::vector<double>& x, double limit) {
  // Strictly below the limit: with x = 3, 4, 5 and a limit of 4.5 it returns 1.
  int last = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] < limit) last = static_cast<int>(i);
  }
  return last;
}

// Slot numbers and typed limits, filled in by AskRatioInput.
struct RatioInput {
  int ref = 0, second = 0;
  double xmin = 0, xmax = 0;
};

// Step 1 and 2 of both options; false when an operand is empty.
bool AskRatioInput(GraphSession& s, RatioInput& in) {
  in.ref = AskSlotLine(s, "Enter memory number for the reference spectrum: ");
  in.second = AskSlotLine(s, "Enter memory number for the second spectrum: ");
  const MemorySlot& r = s.memory[in.ref];
  // r.count < 1 protects the reads of front and of index count - 1 just below.
  if (!r.occupied || !s.memory[in.second].occupied || r.count < 1) return false;
  s.con.WriteLine("Xmin= " + FormatReal(r.x.front()) + "  Xmax=" +
                  FormatReal(r.x[static_cast<std::size_t>(r.count - 1)]) + " 1/A");
  s.con.WriteLine("Enter xmin and Xmax limits for X: ");
  const std::vector<double> v = AskReals(s.con, "", 2);
  in.xmin = v[0];
  in.xmax = v[1];
  return true;
}

void Results(GraphSession& s, const std::vector<std::string>& lines) {
  s.con.WriteLine("");
  s.con.WriteLine("RESULTS:");
  s.con.WriteLine("");
  for (const std::string& l : lines) s.con.WriteLine(l);
  s.con.WriteLine("");
  s.con.WriteLine("           Press any key");
  s.con.ReadKey();
}

}  // namespace

Checked<RatioRange> SelectRatioRange(const Curve& ref, const Curve& second, double xmin, double xmax,
                                     int needed) {
  // Both ends take the last point below their limit, so first may lie left of xmin: with k = 3, 4,
  // 5, 6, xmin = 4.5 and xmax = 6.5 the range is indices 1..3.
  const RatioRange r{LastBelow(ref.x, xmin), LastBelow(ref.x, xmax)};
  const int m = r.last - r.first + 1;
  // m can be 0 or negative when xmax < xmin; std::max keeps the message from showing a negative
  // count.
  if (m < needed) {
    return Fail<RatioRange>("The range holds " + std::to_string(std::max(m, 0)) + " point(s): the fit needs " +
                            std::to_string(needed) + ".");
  }
  if (r.last >= second.size()) {
    return Fail<RatioRange>("The second spectrum has " + std::to_string(second.size()) +
                            " points: the range needs " + std::to_string(r.last + 1) + ".");
  }
  int bad = 0;
  // bad - 1 is compared with an index, so a mismatch refuses only at or before last; differences
  // beyond the range are tolerated.
  if (!SameAbscissae(ref, second, &bad) && bad - 1 <= r.last) {
    return Fail<RatioRange>("The two spectra differ in x at point " + std::to_string(bad) +
                            ": put one on the other's grid with option 11 first.");
  }
  return {r, ""};
}

Checked<AmplitudeRatio> FitAmplitudeRatio(const Curve& ref, const Curve& second, double xmin, double xmax) {
  const Checked<RatioRange> range = SelectRatioRange(ref, second, xmin, xmax, 3);
  if (!range.ok()) return Fail<AmplitudeRatio>(range.why);
  AmplitudeRatio a;
  for (int i = range.value.first; i <= range.value.last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The negated test also catches 0/0, and a zero reference with a nonzero second value gives an
    // infinity that isfinite refuses.
    const double ratio = second.y[k] / ref.y[k];
    if (!(ratio > 0) || !std::isfinite(ratio)) {
      return Fail<AmplitudeRatio>("The amplitude ratio at point " + std::to_string(i + 1) +
                                  " is not positive: its logarithm does not exist.");
    }
    a.u.push_back(ref.x[k] * ref.x[k]);
    a.L.push_back(std::log(ratio));
  }
  // c[0], c[1] and c[2] are read as the constant, u and u^2 coefficients, matching how F is
  // rebuilt below.
  const std::vector<double> c = PolyFit(a.u, a.L, 2);
  a.c0 = c[0];
  a.c1 = c[1];
  a.c2 = c[2];
  for (double u : a.u) a.F.push_back(a.c0 + a.c1 * u + a.c2 * u * u);
  // Checked after F is filled, so on failure the computed curve is discarded along with the
  // coefficients.
  if (!std::isfinite(a.c0 + a.c1 + a.c2)) return Fail<AmplitudeRatio>("The fit has no finite solution.");
  return {a, ""};
}

Checked<PhaseDifference> FitPhaseDifference(const Curve& ref, const Curve& second, double xmin, double xmax) {
  const Checked<RatioRange> range = SelectRatioRange(ref, second, xmin, xmax, 2);
  if (!range.ok()) return Fail<PhaseDifference>(range.why);
  PhaseDifference p;
  // Normal equations for D = a k + b k^3 with no constant term: S_n sums k^n and T_n sums k^n D
  // over the range.
  long double S2 = 0, S4 = 0, S6 = 0, T1 = 0, T3 = 0;
  for (int i = range.value.first; i <= range.value.last; ++i) {
    const auto j = static_cast<std::size_t>(i);
    const long double k = ref.x[j], D = second.y[j] - ref.y[j];
    p.k.push_back(ref.x[j]);
    p.D.push_back(second.y[j] - ref.y[j]);
    S2 += k * k;
    S4 += k * k * k * k;
    S6 += k * k * k * k * k * k;
    T1 += k * D;
    T3 += k * k * k * D;
  }
  // Cramer's rule for a S2 + b S4 = T1 and a S4 + b S6 = T3, with the determinant's sign flipped
  // in both numerators; it is 0 when every k has the same magnitude, e.g. k = -1 and 1.
  const long double det = S4 * S4 - S2 * S6;
  if (det == 0) return Fail<PhaseDifference>("The k values of the range do not determine the two terms.");
  p.a = static_cast<double>((T3 * S4 - T1 * S6) / det);
  p.b = static_cast<double>((T1 * S4 - T3 * S2) / det);
  for (double k : p.k) p.F.push_back(p.a * k + p.b * k * k * k);
  if (!std::isfinite(p.a) || !std::isfinite(p.b)) return Fail<PhaseDifference>("The fit has no finite solution.");
  return {p, ""};
}

void AmplitudeRatioOption(GraphSession& s) {
  RatioInput in;
  if (!AskRatioInput(s, in)) return;
  const Checked<AmplitudeRatio> r =
      FitAmplitudeRatio(CurveOf(s.memory[in.ref]), CurveOf(s.memory[in.second]), in.xmin, in.xmax);
  if (!r.ok()) return RefuseOperation(s, r.why);
  const AmplitudeRatio& a = r.value;
  // Data and fit share the abscissae u, so the plot compares them point by point.
  comparePlot(s, a.u, a.L, a.u, a.F, true, "k^2 (1/A^2)", "Ln(A/A[ref])");
  // ln(A2/A1) at k = 0 is ln of the second's N/R^2 over the reference's.
  Results(s, {" Ln[(N2*R1^2)/(N1*R2^2)] + delta C0 = " + FormatSci(a.DeltaC0(), 13) + ".",
              " delta C2 = Sigma2^2-Sigma1^2= " + FormatSci(a.DeltaC2(), 13) + " A^2.",
              " delta C4 = " + FormatSci(a.DeltaC4(), 13) + " A^4."});
}

void PhaseDifferenceOption(GraphSession& s) {
  RatioInput in;
  if (!AskRatioInput(s, in)) return;
  const Checked<PhaseDifference> r =
      FitPhaseDifference(CurveOf(s.memory[in.ref]), CurveOf(s.memory[in.second]), in.xmin, in.xmax);
  if (!r.ok()) return RefuseOperation(s, r.why);
  const PhaseDifference& p = r.value;
  comparePlot(s, p.k, p.D, p.k, p.F, true, "k (1/A)", "Phase - Phase(ref) (rad.)");
  Results(s, {" delta C1 = R2-R1 = " + FormatSci(p.DeltaC1(), 13) + " A.",
              " delta C3 = " + FormatSci(p.DeltaC3(), 13) + " A^3."});
}

}  // namespace tivro::graph
