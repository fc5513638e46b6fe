/*
 * Loads the tables and experimental signal of the shell model and evaluates chi_model with its
 * derivatives. Text tables go through ParseTable and then FinishTable; phase tables get the
 * absorber phase added, so the absorber must be loaded first. LoadShellModel runs the loaders into
 * a local model and moves it out only when all succeed. For evaluation, ShellKTerms finds k' and
 * the spline values, ShellFromTerms turns them and the parameters into chi_j and its derivatives,
 * and GridTerms caches the k' terms per shell in a ModelWorkspace keyed by dE0 and start index.
 * ForEachShellPoint drives these steps for both ModelCurve and ModelWithDerivatives.
 */
#include "fitting/fit_model.h"

#include <cmath>
#include <numbers>

#include "platform/exit_codes.h"
#include "shared/text_scanner.h"  // ParseReal

namespace tivro {
namespace {

constexpr char kCtrlZ = '\x1A';
constexpr int kConstantPhasePoints = 400;
constexpr double kConstantPhaseStep = 0.05;

FitError Fail(int code, const std::string& message) { return {code, message}; }

// The exit code tells a missing file apart from any other read failure.
std::string ReadError(int code, const std::string& name) {
  if (code == kExitFileNotFound) return name + ": no such file";
  return name + ": cannot be read (error " + std::to_string(code) + ")";
}

// "y x" lines of a table text into x, y.
FitError ParseTable(std::string_view text, const std::string& name, std::vector<double>& x,
                    std::vector<double>& y) {
  // Everything from the first Ctrl-Z on is dropped; with none, find gives npos and substr keeps
  // the whole text.
  text = text.substr(0, text.find(kCtrlZ));
  int line = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(pos, end - pos);
    // For a last line without '\n', end is size, so pos becomes size + 1 and the loop ends.
    pos = end + 1;
    // Blank and '#' lines are counted as well, so messages give the file's own line numbers.
    ++line;
    const auto first = row.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos || row[first] == '#') continue;
    std::string words[2];
    std::size_t p = first;
    // Only the first two words are read; anything after the second is ignored.
    for (int w = 0; w < 2; ++w) {
      p = row.find_first_not_of(" \t\r\f\v", p);
      if (p == std::string_view::npos) {
        return Fail(kExitBadNumber, name + ", line " + std::to_string(line) +
                                        ": a point needs two numbers, ordinate and k");
      }
      // When no blank follows, npos is clamped to the row's end; '\r' counts as a blank, so CRLF
      // lines parse.
      const auto q = std::min(row.find_first_of(" \t\r\f\v", p), row.size());
      words[w] = std::string(row.substr(p, q - p));
      p = q;
    }
    double vy = 0, vx = 0;
    // The first word is the ordinate, the second k; the message names the first word that fails to
    // parse.
    if (!ParseReal(words[0], vy) || !ParseReal(words[1], vx)) {
      return Fail(kExitBadNumber, name + ", line " + std::to_string(line) + ": \"" +
                                      (ParseReal(words[0], vy) ? words[1] : words[0]) +
                                      "\" is not a number");
    }
    // Checked before the push: exactly kFitTableCapacity points are accepted, and one more is
    // refused.
    if (static_cast<int>(x.size()) >= kFitTableCapacity) {
      return Fail(kExitBadData, name + ": more than " + std::to_string(kFitTableCapacity) +
                                    " points, the most a table of the fit holds");
    }
    x.push_back(vx);
    y.push_back(vy);
  }
  return {};
}

FitError ReadTable(FileSystem& fs, const std::string& name, FitTable& t) {
  std::string text;
  if (const int code = fs.Read(name, text); code != 0) return Fail(code, ReadError(code, name));
  // t is reset only after a successful read; a parse failure leaves it partly filled.
  t = FitTable{};
  t.name = name;
  if (FitError e = ParseTable(text, name, t.x, t.y); !e.ok()) return e;
  return {};
}

FitError Finish(FitTable& t) {
  const std::string why = FinishTable(t);
  // FinishTable returns an empty string when it accepts the table, and otherwise the reason.
  if (!why.empty()) return Fail(kExitBadData, t.name + ": refused, " + why);
  return {};
}

}  // namespace

// For example ModelPower(4, 0.5) = exp(0.5 ln 4) = 2; x = 0 gives 0 for any q, and a negative x
// gives NaN through log.
double ModelPower(double x, double q) { return x == 0 ? 0.0 : std::exp(q * std::log(x)); }

FitError LoadAbsorberPhase(FileSystem& fs, const std::string& name, int edge, FitTable& out,
                           bool& missing) {
  const double constant = (edge == 0 || edge == 1) ? -std::numbers::pi : 0.0;
  // An empty name is not missing; it simply selects the constant table.
  missing = !name.empty() && !fs.IsFile(name);
  if (!name.empty() && !missing) {
    if (FitError e = ReadTable(fs, name, out); !e.ok()) return e;
    for (double& v : out.y) v += constant;
  } else {
    out = FitTable{};
    out.name = name;
    for (int i = 1; i <= kConstantPhasePoints; ++i) {
      out.x.push_back(kConstantPhaseStep * i);
      out.y.push_back(constant);
    }
  }
  return Finish(out);
}

FitError LoadFitTable(FileSystem& fs, const std::string& name, const FitTable* absorber,
                      FitTable& out) {
  if (FitError e = ReadTable(fs, name, out); !e.ok()) return e;
  if (absorber != nullptr) {
    // The absorber's phase is taken at each point's own k and added to the ordinate.
    for (std::size_t i = 0; i < out.x.size(); ++i) out.y[i] += EvalTable(*absorber, out.x[i]).value;
  }
  return Finish(out);
}

FitError LoadSlots(FileSystem& fs, const std::vector<std::string>& names,
                   const FitTable* absorber, std::vector<FitTable>& slots,
                   std::vector<int>& slot_of_shell) {
  slots.clear();
  // -1 marks a shell that has no slot yet; earlier shells always have one, so a copied slot is
  // valid. For example, names {a, b, a} give slots [0, 1, 0] and two tables.
  slot_of_shell.assign(names.size(), -1);
  for (std::size_t p = 0; p < names.size(); ++p) {
    for (std::size_t q = 0; q < p; ++q) {
      if (names[q] == names[p]) {
        slot_of_shell[p] = slot_of_shell[q];
        break;
      }
    }
    if (slot_of_shell[p] >= 0) continue;
    FitTable t;
    // The first failure returns at once, leaving the tables loaded so far in slots.
    if (FitError e = LoadFitTable(fs, names[p], absorber, t); !e.ok()) return e;
    slot_of_shell[p] = static_cast<int>(slots.size());
    slots.push_back(std::move(t));
  }
  return {};
}

FitError LoadExperiment(FileSystem& fs, const std::string& name, int m, int n,
                        std::span<const double> grid, std::vector<double>& y, double* data_kmin,
                        double* data_kmax) {
  FitTable raw;
  if (FitError e = ReadTable(fs, name, raw); !e.ok()) return e;
  FitTable t;
  t.name = name;
  for (std::size_t i = 0; i < raw.x.size(); ++i) {
    const double k = raw.x[i];
    // ModelPower gives 0 at k = 0, which would turn the division into infinity, so such points are
    // dropped whenever a power is used.
    if ((m != 0 || n != 0) && k <= 0) continue;
    double v = raw.y[i];
    // For example m = 1, n = 2, k = 4: v/4*16 = 4v, so chi k^1 becomes chi k^2.
    if (m != 0) v /= ModelPower(k, m);
    if (n != 0) v *= ModelPower(k, n);
    t.x.push_back(k);
    t.y.push_back(v);
  }
  if (FitError e = Finish(t); !e.ok()) return e;
  y.resize(grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) y[i] = EvalTable(t, grid[i]).value;
  // Finish refuses fewer than two points, so front and back exist and give the first and last k
  // kept.
  if (data_kmin != nullptr) *data_kmin = t.x.front();
  if (data_kmax != nullptr) *data_kmax = t.x.back();
  return {};
}

FitError LoadShellModel(FileSystem& fs, const FitParameterFile& f, ShellModel& model) {
  ShellModel m;
  m.nshells = f.nshells;
  m.n = f.n;
  m.k = FitGrid(f.kmin, f.kmax, f.dk);
  for (int j = 0; j < f.nshells; ++j) {
    const int p = ParamIndex(j, kDE0);
    // Only a fixed dE0 is checked, at Kmin = k[0]; for a free one the fit moves the start index
    // instead. For example Kmin = 3 with dE0 = -40 gives 9 - 10.50 < 0 and is refused.
    if (!f.IsFree(p) && m.k[0] * m.k[0] + 2 * f.value[p] / kEnergyK2 <= 0) {
      return Fail(kExitBadData,
                  f.path + ", line 18: the fixed dE0 of shell " + std::to_string(j + 1) +
                      " makes k^2 + 2 dE0/7.62 <= 0 at Kmin, where k' is not real");
    }
  }
  // A table's failure names the parameter file's line that named it.
  auto named = [&](FitError e, int line) {
    if (!e.ok()) e.message = f.path + ", line " + std::to_string(line) + ": " + e.message;
    return e;
  };
  // The absorber goes first because the phase slots add m.absorber. The numbers 4, 38, 39 and 40
  // are the parameter-file lines that name each table.
  if (FitError e = named(LoadAbsorberPhase(fs, f.absorber_name, f.edge, m.absorber, m.absorber_missing), 4);
      !e.ok()) {
    return e;
  }
  if (FitError e = named(LoadSlots(fs, f.amplitude_names, nullptr, m.amplitude_slots, m.amplitude_slot), 38);
      !e.ok()) {
    return e;
  }
  if (FitError e = named(LoadSlots(fs, f.phase_names, &m.absorber, m.phase_slots, m.phase_slot), 39);
      !e.ok()) {
    return e;
  }
  if (FitError e = named(LoadExperiment(fs, f.spectrum_name, f.m, f.n, m.k, m.y, &m.data_kmin, &m.data_kmax), 40); !e.ok()) {
    return e;
  }
  // The caller's model changes only when every load succeeded.
  model = std::move(m);
  return {};
}

namespace {

// The k'-dependent part of shell j at grid index i.
struct KTerms {
  double kp, kpn, A, dA, Phi, dPhi;
};

KTerms ShellKTerms(const ShellModel& m, int j, int i, double de0, int& ia, int& ip) {
  const double k = m.k[i];
  const double kp = std::sqrt(k * k + 2 * de0 / kEnergyK2);
  const FitTable& at = m.amplitude_slots[m.amplitude_slot[j]];
  const FitTable& pt = m.phase_slots[m.phase_slot[j]];
  ia = ia < 0 ? TableInterval(at, kp) : TableIntervalFrom(at, kp, ia);
  ip = ip < 0 ? TableInterval(pt, kp) : TableIntervalFrom(pt, kp, ip);
  const TableValue A = EvalTableAt(at, kp, ia);
  const TableValue Phi = EvalTableAt(pt, kp, ip);
  return {kp, ModelPower(kp, m.n), A.value, A.diff, Phi.value, Phi.diff};
}

// chi_j and its derivatives from the k' terms and the parameters.
void ShellFromTerms(const KTerms& t, const double* q, double gamma, double k, bool derivs,
                    ShellPoint& out) {
  const double S = q[kAmplitude], R = q[kDistance], s2 = q[kDW2];
  const double c3 = q[kC3], c4 = q[kC4], c5 = q[kC5], c6 = q[kC6];
  const double kp = t.kp;
  const double k2 = kp * kp, k3 = k2 * kp, k4 = k2 * k2;
  const double psi = 2 * kp * R + t.Phi - 4.0 / 3.0 * c3 * k3 + 4.0 / 15.0 * c5 * k4 * kp;
  const double W = std::exp(-2 * s2 * k2 + 2.0 / 3.0 * c4 * k4 - 4.0 / 45.0 * c6 * k4 * k2);
  // exp(-0) is 1 exactly: Gamma = 0, the usual case with FEFF's
  // amplitudes, costs no exponential.
  const double damping = gamma == 0 ? 1.0 : std::exp(-2 * R * gamma / kp);
  // base = k'^n / (k' R^2) exp(-2 R Gamma/k') W: everything but S, A, sin psi.
  const double base = t.kpn / (kp * R * R) * damping * W;
  const double sn = std::sin(psi);
  const double chi = S * t.A * base * sn;
  out.chi = chi;
  if (!derivs) return;
  // chi cos psi / sin psi formed without dividing, so sin psi = 0 gives 0.
  const double cot_chi = S * t.A * base * std::cos(psi);  // chi / tan psi
  out.d[kAmplitude] = t.A * base * sn;
  // psi contributes 2k' cot_chi, while the damping and the 1/R^2 factor contribute -2 Gamma/k' and
  // -2/R times chi.
  out.d[kDistance] = cot_chi * 2 * kp + chi * (-2 * gamma / kp - 2 / R);
  out.d[kDW2] = chi * (-2 * k2);
  out.d[kDE0] = chi * (-1 / (kEnergyK2 * k2) - 4 * s2 / kEnergyK2 + 2 * R * gamma / (kEnergyK2 * k3)) +
                cot_chi * (2 * R + t.dPhi) / (kEnergyK2 * kp) + S * base * sn * t.dA / (kEnergyK2 * kp);
  out.d[kC3] = cot_chi * (-4.0 / 3.0) * k3;
  out.d[kC4] = chi * (2.0 / 3.0) * k4;
  out.d[kC5] = cot_chi * (4.0 / 15.0) * k4 * kp;
  out.d[kC6] = chi * (-4.0 / 45.0) * k4 * k2;
  // The unshifted k, as the fit has always used; k = 0 (Kmin = 0 with a
  // positive dE0) takes k' so the column stays finite.
  out.dgamma = chi * (-2 * R / (k > 0 ? k : kp));
}

// The k' terms of shell j from index s on, from the cache when it holds them.
const ShellGridTerms& GridTerms(const ShellModel& m, int j, double de0, int s, ModelWorkspace& ws) {
  // resize keeps the cached shells; any new one starts with s = -1 and therefore misses the cache.
  ws.shells.resize(m.nshells);
  ShellGridTerms& g = ws.shells[j];
  // Reused only for an exactly equal dE0 and a cache starting at or below s. For example, cached
  // from 10, a request from 12 reuses it, while one from 8 recomputes from 8.
  if (g.s >= 0 && g.s <= s && g.de0 == de0) return g;
  const int n = m.npts();
  // Entries below s are left as they were and are never read for this s.
  for (auto* v : {&g.kp, &g.kpn, &g.A, &g.dA, &g.Phi, &g.dPhi}) v->resize(n);
  int ia = -1, ip = -1;
  for (int i = s; i < n; ++i) {
    const KTerms t = ShellKTerms(m, j, i, de0, ia, ip);
    g.kp[i] = t.kp;
    g.kpn[i] = t.kpn;
    g.A[i] = t.A;
    g.dA[i] = t.dA;
    g.Phi[i] = t.Phi;
    g.dPhi[i] = t.dPhi;
  }
  g.de0 = de0;
  g.s = s;
  return g;
}

// Calls take(j, i, point) for every shell and grid index from s on.
template <typename Take>
void ForEachShellPoint(const ShellModel& m, std::span<const double> P, int s,
                       const std::vector<bool>* need, ModelWorkspace* ws, Take take) {
  // Without a workspace, a fresh local cache makes every shell compute its terms.
  ModelWorkspace local;
  ModelWorkspace& w = ws != nullptr ? *ws : local;
  // Gamma is the one parameter after all the shells.
  const double gamma = P[ParamIndex(m.nshells, 0)];
  ShellPoint pt;
  for (int j = 0; j < m.nshells; ++j) {
    const double* q = P.data() + ParamIndex(j, 0);
    bool derivs = false;
    if (need != nullptr) {
      // Shell j's derivatives are computed when Gamma or any of its own parameters is needed; with
      // need null, only chi is computed.
      derivs = (*need)[ParamIndex(m.nshells, 0)];
      for (int r = 0; r < kParamsPerShell; ++r) derivs = derivs || (*need)[ParamIndex(j, r)];
    }
    const ShellGridTerms& g = GridTerms(m, j, q[kDE0], s, w);
    for (int i = s; i < m.npts(); ++i) {
      const KTerms t{g.kp[i], g.kpn[i], g.A[i], g.dA[i], g.Phi[i], g.dPhi[i]};
      ShellFromTerms(t, q, gamma, m.k[i], derivs, pt);
      take(j, i, derivs, pt);
    }
  }
}

}  // namespace

// Works point by point without the cache, keeping the caller's interval guesses.
void EvalShellPoint(const ShellModel& m, std::span<const double> P, int j, int i, bool derivs,
                    int& ia, int& ip, ShellPoint& out) {
  const double* q = P.data() + ParamIndex(j, 0);
  const KTerms t = ShellKTerms(m, j, i, q[kDE0], ia, ip);
  ShellFromTerms(t, q, P[ParamIndex(m.nshells, 0)], m.k[i], derivs, out);
}

void ModelCurve(const ShellModel& m, std::span<const double> P, int s, std::vector<double>& chi,
                ModelWorkspace* ws) {
  chi.resize(m.npts());
  for (int i = s; i < m.npts(); ++i) chi[i] = 0;
  ForEachShellPoint(m, P, s, nullptr, ws,
                    [&](int, int i, bool, const ShellPoint& pt) { chi[i] += pt.chi; });
}

void ModelWithDerivatives(const ShellModel& m, std::span<const double> P, int s,
                          const std::vector<bool>& need, std::vector<double>& chi,
                          std::vector<std::vector<double>>& deriv, ModelWorkspace* ws) {
  const int np = m.parameters();
  const int npts = m.npts();
  chi.resize(npts);
  deriv.resize(np);
  for (int p = 0; p < np; ++p) {
    // Only the needed columns are reset, over all npts; the others keep whatever they held.
    if (need[p]) deriv[p].assign(npts, 0.0);
  }
  for (int i = s; i < npts; ++i) chi[i] = 0;
  const int g = np - 1;
  ForEachShellPoint(m, P, s, &need, ws, [&](int j, int i, bool derivs, const ShellPoint& pt) {
    chi[i] += pt.chi;
    if (!derivs) return;
    for (int r = 0; r < kParamsPerShell; ++r) {
      // Each shell owns its own columns, so they are assigned, while Gamma's column adds up over
      // all shells.
      if (need[ParamIndex(j, r)]) deriv[ParamIndex(j, r)][i] = pt.d[r];
    }
    if (need[g]) deriv[g][i] += pt.dgamma;
  });
}

}  // namespace tivro
