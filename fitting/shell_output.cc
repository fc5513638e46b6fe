/*
 * Builds TIVROSHELL's outputs from the fit's data without any I/O: a transform grid from the
 * starting distances, the trapezoid transform over k, a sum of cut Gaussians per shell, and the
 * fixed-width text of the curve, distribution and report files. ReportText reads everything
 * through ReportData's pointers; all but errors must be set.
 */
#include "fitting/shell_output.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

constexpr double kTransformStep = 0.02;      // Angstrom
constexpr double kTransformMargin = 2.0;     // Angstrom beyond the farthest shell
constexpr int kTransformCapacity = 10010;
constexpr int kDistributionPoints = 601;     // r = 0 .. 6 Angstrom by 0.01
constexpr double kNarrowSigma2 = 0.0001;     // Angstrom^2, for sigma^2 = 0
const char kPlusMinus = '\xF1';

const char* const kShellLabels[kParamsPerShell] = {
    "   Amplitude    = ", "   Distance (A) = ", "   DW^2   (A^2) = ", "   dE0     (eV) = ",
    "   Cumulant3    = ", "   Cumulant4    = ", "   Cumulant5    = ", "   Cumulant6    = "};

// The layout of a value and its error: fixed w.d, or scientific (d < 0).
struct Layout {
  // A negative decimals selects the scientific form at the given width.
  int width, decimals;
};
const Layout kShellLayouts[kParamsPerShell] = {{9, 5},  {12, 8}, {11, 8}, {9, 5},
                                               {13, -1}, {13, -1}, {13, -1}, {13, -1}};

std::string Number(double v, Layout l) {
  return l.decimals < 0 ? FormatSci(v, l.width) : FormatFixed(v, l.width, l.decimals);
}

// Writes value, the plus-minus byte, then the error, 0 when no analysis was given, or "not
// determined", left-padded only when the width exceeds its 14 characters. A parameter whose lower
// and upper bounds are equal gets " Const".
std::string ValueLine(const ReportData& d, int p, Layout l) {
  const FitState& st = *d.state;
  std::string line = Number(st.P[p], l) + " " + kPlusMinus;
  const bool undetermined = d.errors != nullptr && !d.errors->determined[p];
  if (undetermined) {
    std::string text = "not determined";
    if (static_cast<int>(text.size()) < l.width) text.insert(0, l.width - text.size(), ' ');
    line += text;
  } else {
    line += Number(d.errors != nullptr ? d.errors->delta[p] : 0.0, l);
  }
  if (st.L[p] == st.U[p]) line += " Const";
  return line;
}

}  // namespace

std::vector<double> TransformGrid(const FitParameterFile& f) {
  double rmax = 0;
  for (int j = 0; j < f.nshells; ++j) rmax = std::max(rmax, f.value[ParamIndex(j, kDistance)]);
  rmax += kTransformMargin;
  const int n = std::min(Round(rmax / kTransformStep + 1), kTransformCapacity);
  std::vector<double> r(n);
  for (int i = 0; i < n; ++i) r[i] = i * kTransformStep;
  return r;
}

void DisplayTransform(std::span<const double> k, std::span<const double> w,
                      std::span<const double> f, std::span<const double> r,
                      std::vector<double>& re, std::vector<double>& im) {
  const double scale = -std::sqrt(2 / std::numbers::pi);
  const std::size_t n = k.size();
  std::vector<double> wf(n);
  for (std::size_t i = 0; i < n; ++i) wf[i] = w[i] * f[i];
  re.assign(r.size(), 0.0);
  im.assign(r.size(), 0.0);
  for (std::size_t m = 0; m < r.size(); ++m) {
    double sr = 0, si = 0;
    // cp and sp carry the previous point's terms, so each point's cosine and sine are computed
    // once; k must not be empty, and a single point leaves both sums 0.
    double cp = wf[0] * std::cos(2 * r[m] * k[0]), sp = wf[0] * std::sin(2 * r[m] * k[0]);
    for (std::size_t i = 1; i < n; ++i) {
      const double c = wf[i] * std::cos(2 * r[m] * k[i]), s = wf[i] * std::sin(2 * r[m] * k[i]);
      // Half of each step, so an uneven k grid is integrated correctly.
      const double h = (k[i] - k[i - 1]) / 2;
      sr += h * (cp + c);
      si += h * (sp + s);
      cp = c;
      sp = s;
    }
    re[m] = scale * sr;
    im[m] = scale * si;
  }
}

std::vector<double> ModelDistribution(int nshells, std::span<const double> P) {
  std::vector<double> g(kDistributionPoints, 0.0);
  for (int j = 0; j < nshells; ++j) {
    const double S = P[ParamIndex(j, kAmplitude)], R = P[ParamIndex(j, kDistance)];
    double s2 = P[ParamIndex(j, kDW2)];
    // A zero sigma^2 would make norm and the exponent divide by zero; 0.0001 gives a width of
    // 0.03.
    if (s2 == 0) s2 = kNarrowSigma2;
    const double width = 3 * std::sqrt(s2);
    const double norm = S / std::sqrt(2 * std::numbers::pi * s2);
    for (int i = 0; i < kDistributionPoints; ++i) {
      const double r = i / 100.0;
      // Only points within 3 sigma are added: sigma^2 = 0.0036 gives width 0.18, so a shell at R =
      // 2.55 fills about r = 2.37 to 2.73.
      if (std::fabs(R - r) <= width) g[i] += norm * std::exp(-(r - R) * (r - R) / (2 * s2));
    }
  }
  return g;
}

std::string CurveFileText(std::span<const double> values, std::span<const double> k, int s) {
  std::string out;
  // values must be at least as long as k; points before s are left out.
  for (std::size_t i = static_cast<std::size_t>(s); i < k.size(); ++i) {
    out += FormatFixed(values[i], 13, 6) + FormatFixed(k[i], 8, 4) + "\n";
  }
  return out;
}

std::string DistributionFileText(std::span<const double> g) {
  std::string out;
  for (std::size_t i = 0; i < g.size(); ++i) {
    out += FormatReal(g[i]) + FormatFixed(i / 100.0, 8, 4) + "\n";
  }
  return out;
}

std::string ChiCaption(int n) {
  if (n == 0) return "EXAFS CHI(k)";
  if (n == 1) return "EXAFS CHI(k)k";
  // For example n = 2 gives "EXAFS CHI(k)k^2".
  return "EXAFS CHI(k)k^" + std::to_string(n);
}

std::string ReportText(const ReportData& d) {
  const FitParameterFile& f = *d.file;
  const ShellModel& m = *d.model;
  const FitState& st = *d.state;
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\n"; };
  line("Name of file with starting parameters: " + d.parameter_file);
  line("Experimental spectrum: " + f.spectrum_name);
  // Kmin is k at the first fitted index s, clamped to the last point.
  line("Kmin= " + FormatFixed(m.k[std::min(st.s, m.npts() - 1)], 6, 3) +
       "   Kmax= " + FormatFixed(m.k.back(), 6, 3) + "   n(k^n)= " + FormatInt(f.n, 2) +
       "   Delta R =" + FormatFixed(d.dr, 5, 2));
  line("Max number of parameters according to the Nyquist theorem: " + FormatInt(d.nyquist, 3));
  line("Total number of fitting parameters: " + FormatInt(st.FreeCount(), 3));
  std::string absorber = "   Absorber phase shift: " + f.absorber_name;
  if (m.absorber_missing) absorber += "   (no such file: constant phase used)";
  line(absorber);
  for (int j = 0; j < f.nshells; ++j) {
    line("Shell #" + FormatInt(j + 1, 3));
    // Table names are cut to their first 12 characters.
    line("   Scattering amplitude: " + m.amplitude_slots[m.amplitude_slot[j]].name.substr(0, 12));
    line("   Scattering phase: " + m.phase_slots[m.phase_slot[j]].name.substr(0, 12));
    for (int r = 0; r < kParamsPerShell; ++r) {
      line(kShellLabels[r] + ValueLine(d, ParamIndex(j, r), kShellLayouts[r]));
    }
  }
  line("");
  // Gamma is the single parameter after all the shells, at ParamIndex(nshells, 0).
  line("Amplitude reduction factor (Gamma) = " + ValueLine(d, ParamIndex(f.nshells, 0), {9, 5}));
  line("Best Fit ERROR = " + FormatReal(st.best_error));
  return out;
}

}  // namespace tivro
