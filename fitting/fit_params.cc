#include "fitting/fit_params.h"

#include <cmath>

#include "fitting/param_lines.h"
#include "platform/exit_codes.h"
#include "shared/numerics.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

// Equal to kFitTableCapacity and to the 10010 written into the grid message below.
constexpr int kMaxGridPoints = 10010;

using Reader = ParamLineReader;

bool ReadHeader(Reader& r, FitParameterFile& f) {
  auto w1 = Words(r.Line(1));
  if (w1.empty()) return r.Fail(1, kExitBadNumber, "the number of shells is missing");
  if (!r.Int(1, w1[0], f.nshells)) return false;
  if (f.nshells < 1 || f.nshells > kMaxShells) {
    return r.Fail(1, kExitBadData, "the number of shells must lie between 1 and 20, not " +
                                       std::to_string(f.nshells));
  }
  auto w2 = Words(r.Line(2));
  if (w2.empty()) return r.Fail(2, kExitBadNumber, "the maximum number of iterations is missing");
  if (!r.Int(2, w2[0], f.max_iterations)) return false;
  // There is no refusal above kMaxIterations: the count is cut to 999 and iterations_limited
  // records the cut.
  if (f.max_iterations > kMaxIterations) {
    f.max_iterations = kMaxIterations;
    f.iterations_limited = true;
  }
  auto w3 = Words(r.Line(3));
  if (w3.size() < 6) {
    return r.Fail(3, kExitBadNumber, "expected Kmin, Kmax, dk, n, e and m, found " +
                                         std::to_string(w3.size()) + " numbers");
  }
  double* reals[] = {&f.kmin, &f.kmax, &f.dk};
  for (int i = 0; i < 3; ++i) {
    if (!ParseReal(w3[i], *reals[i])) {
      return r.Fail(3, kExitBadNumber, "\"" + w3[i] + "\" is not a number");
    }
  }
  if (!r.Int(3, w3[3], f.n) || !r.Int(3, w3[4], f.edge) || !r.Int(3, w3[5], f.m)) return false;
  // Written as !(dk > 0) so that a NaN step is refused too.
  if (!(f.dk > 0)) return r.Fail(3, kExitBadData, "the step dk must be above 0");
  const double span = (f.kmax - f.kmin) / f.dk;
  // A non-finite or huge span is mapped to 0 points, which is then refused, before Round converts
  // it to int; e.g. 3..14 step 0.05 gives span 220, so 221 points.
  const int npts = std::isfinite(span) && std::fabs(span) < 1e7 ? Round(span) + 1 : 0;
  if (npts < 2 || npts > kMaxGridPoints) {
    return r.Fail(3, kExitBadData, "the k grid must hold between 2 and 10010 points");
  }
  if (f.kmin < 0) return r.Fail(3, kExitBadData, "Kmin must not be negative");
  return true;
}

bool ReadParameters(Reader& r, FitParameterFile& f) {
  const int N = f.nshells;
  // Eight values per shell plus Gamma, stored last at index 8N.
  const int np = kParamsPerShell * N + 1;
  f.value.assign(np, 0);
  f.lower.assign(np, 0);
  f.upper.assign(np, 0);
  f.tolerance.assign(np, 0);
  std::vector<double> row;
  if (!r.Reals(5, 4, row)) return false;
  f.value[np - 1] = row[0];
  f.lower[np - 1] = row[1];
  f.upper[np - 1] = row[2];
  f.tolerance[np - 1] = row[3];
  std::vector<double>* targets[] = {&f.value, &f.lower, &f.upper, &f.tolerance};
  for (int kind = 0; kind < kParamsPerShell; ++kind) {
    for (int q = 0; q < 4; ++q) {
      const int line = 6 + 4 * kind + q;
      if (!r.Reals(line, N, row)) return false;
      // Column j of a row belongs to shell j, stored at 8j + kind.
      for (int j = 0; j < N; ++j) (*targets[q])[ParamIndex(j, kind)] = row[j];
    }
  }
  for (int p = 0; p < np; ++p) {
    // Only free parameters (lower < upper) must start inside their limits; const and fixed ones
    // (lower >= upper) are not checked.
    if (f.IsFree(p) && (f.value[p] < f.lower[p] || f.value[p] > f.upper[p])) {
      const int line = p == np - 1 ? 5 : 6 + 4 * (p % kParamsPerShell);
      const std::string who =
          p == np - 1 ? std::string("Gamma")
                      : "shell " + std::to_string(p / kParamsPerShell + 1);
      return r.Fail(line, kExitBadData,
                    "the starting value of " + who +
                        " lies outside its limits, which a free parameter must keep");
    }
  }
  return true;
}

// Keeps the line as written in whole and its first N words as names; words beyond N are dropped,
// so text after the names acts as a comment.
bool ReadNames(Reader& r, int line, int N, std::string& whole, std::vector<std::string>& names) {
  whole = std::string(r.Line(line));
  names = Words(r.Line(line));
  if (static_cast<int>(names.size()) < N) {
    return r.Fail(line, kExitBadData, "names " + std::to_string(names.size()) +
                                          " file(s) for " + std::to_string(N) + " shells");
  }
  names.resize(N);
  return true;
}

bool ReadFileName(Reader& r, int line, std::string& name) {
  // The whole trimmed line is the name, so it is not split at blanks.
  name = Trim(r.Line(line));
  if (name.empty()) return r.Fail(line, kExitBadData, "the file name is empty");
  if (name.size() > 255) return r.Fail(line, kExitBadData, "the file name is over 255 characters");
  return true;
}

}  // namespace

// Rules are checked in order, distance before DW^2, and shell by shell; the first violation is
// returned.
FitError CheckShellDomain(const FitParameterFile& f) {
  struct Rule {
    int kind;
    bool zero_allowed;
    const char* what;
  } rules[] = {{kDistance, false, "the distance must be above 0"},
               {kDW2, true, "DW^2 may not be negative: the radial distribution needs sigma^2 >= 0"}};
  for (const Rule& rule : rules) {
    for (int j = 0; j < f.nshells; ++j) {
      const int p = ParamIndex(j, rule.kind);
      auto bad = [&](double v) { return rule.zero_allowed ? v < 0 : v <= 0; };
      // The value line of the kind: 10 for distance, 14 for DW^2; a lower limit is reported on the
      // following line.
      const int line = 6 + 4 * rule.kind;
      int at = 0;
      if (bad(f.value[p])) {
        at = line;
      } else if (f.IsFree(p) && bad(f.lower[p])) {
        at = line + 1;
      }
      if (at != 0) {
        return {kExitBadData, f.path + ", line " + std::to_string(at) + ": shell " +
                                  std::to_string(j + 1) + ": " + rule.what};
      }
    }
  }
  return {};
}

std::vector<double> FitGrid(double kmin, double kmax, double dk) {
  // Round halves to even, so (0, 2.5, 1) gives 3 points and (0, 3.5, 1) gives 5; a non-positive
  // count gives an empty grid.
  const int npts = Round((kmax - kmin) / dk) + 1;
  std::vector<double> k(npts > 0 ? npts : 0);
  // Each k is computed from i rather than by summing dk, so rounding does not accumulate along the
  // grid.
  for (int i = 0; i < npts; ++i) k[i] = kmin + i * dk;
  return k;
}

FitError ParseFitParameters(std::string_view text, const std::string& path, FitParameterFile& out) {
  Reader r(text, path);
  FitParameterFile f;
  f.path = path;
  if (r.count() < kParamFileLines) {
    r.Fail(r.count() + 1, kExitBadData,
           "the file ends after " + std::to_string(r.count()) + " of its 43 lines");
    return r.error;
  }
  if (!ReadHeader(r, f)) return r.error;
  f.absorber_name = Trim(r.Line(4));
  if (!ReadParameters(r, f)) return r.error;
  if (!ReadNames(r, 38, f.nshells, f.amplitude_line, f.amplitude_names)) return r.error;
  if (!ReadNames(r, 39, f.nshells, f.phase_line, f.phase_names)) return r.error;
  if (!ReadFileName(r, 40, f.spectrum_name) || !ReadFileName(r, 41, f.fit_name) ||
      !ReadFileName(r, 42, f.report_name) || !ReadFileName(r, 43, f.rdf_name)) {
    return r.error;
  }
  // Assigned only here, after every check has passed.
  out = std::move(f);
  return {};
}

}  // namespace tivro
