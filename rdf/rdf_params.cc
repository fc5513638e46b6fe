#include "rdf/rdf_params.h"

#include <cmath>

#include "fitting/fit_model.h"  // kEnergyK2
#include "fitting/param_lines.h"
#include "platform/exit_codes.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

constexpr int kMaxGridPoints = 10010;

using Reader = ParamLineReader;

bool ReadGridLine(Reader& r, RdfParameterFile& f) {
  std::vector<std::string> w;
  if (!r.Need(2, 8, "Kmin, Kmax, dk, n, e, m, Rmin and Rmax", w)) return false;
  if (!r.Real(2, w[0], f.kmin) || !r.Real(2, w[1], f.kmax) || !r.Real(2, w[2], f.dk) ||
      !r.Int(2, w[3], f.n) || !r.Int(2, w[4], f.edge) || !r.Int(2, w[5], f.m) ||
      !r.Real(2, w[6], f.rmin) || !r.Real(2, w[7], f.rmax)) {
    return false;
  }
  // The negated test also refuses a dk that is not a number.
  if (!(f.dk > 0)) return r.Fail(2, kExitBadData, "the step dk must be above 0");
  const double span = (f.kmax - f.kmin) / f.dk;
  // The span is checked for finiteness and size before the cast to int, which is undefined out of
  // range; Kmin 3, Kmax 16, dk 0.05 give 260 + 1 = 261 points, and Kmax below Kmin gives a
  // negative count, refused below.
  const int npts = std::isfinite(span) && std::fabs(span) < 1e7 ? static_cast<int>(std::nearbyint(span)) + 1 : 0;
  if (npts < 2 || npts > kMaxGridPoints) {
    return r.Fail(2, kExitBadData, "the k grid must hold between 2 and 10010 points");
  }
  // The kernel divides by R^2: an R grid from 0 would give an infinite model.
  if (!(f.rmin > 0)) return r.Fail(2, kExitBadData, "Rmin must be above 0 (the signal falls as 1/R^2)");
  if (!(f.rmax > f.rmin)) return r.Fail(2, kExitBadData, "Rmax must be above Rmin");
  return true;
}

// Lines 5 and 6: one or two names each, as many on both.
bool ReadPairs(Reader& r, RdfParameterFile& f) {
  f.amplitude_line = std::string(r.Line(5));
  f.phase_line = std::string(r.Line(6));
  f.amplitude_names = Words(r.Line(5));
  f.phase_names = Words(r.Line(6));
  for (int line : {5, 6}) {
    const auto& names = line == 5 ? f.amplitude_names : f.phase_names;
    if (names.empty()) return r.Fail(line, kExitBadData, "a file name is missing");
    if (names.size() > 2) {
      return r.Fail(line, kExitBadData, std::to_string(names.size()) +
                                            " names: the distribution takes one or two pairs");
    }
  }
  if (f.amplitude_names.size() != f.phase_names.size()) {
    return r.Fail(6, kExitBadData, "as many phase files as amplitude files on line 5 are needed");
  }
  return true;
}

bool ReadAll(Reader& r, RdfParameterFile& f) {
  std::vector<std::string> w;
  if (!r.Need(1, 1, "the maximum number of iterations", w) || !r.Int(1, w[0], f.max_iterations)) {
    return false;
  }
  // A larger maximum is not refused but held at 14999 and flagged.
  if (f.max_iterations > kRdfMaxIterations) {
    f.max_iterations = kRdfMaxIterations;
    f.iterations_limited = true;
  }
  if (!ReadGridLine(r, f) || !r.Name(3, f.absorber_name)) return false;
  if (!r.Need(4, 1, "dE0", w) || !r.Real(4, w[0], f.de0)) return false;
  // k'^2 is least where |k| is least on the range, or at 0 when the range spans 0; a positive
  // value there makes it positive at every point. Kmin -1 and Kmax 5 give kk = 0, so dE0 must then
  // be above 0.
  const double k1 = std::min(std::fabs(f.kmin), std::fabs(f.kmax));
  const bool crosses = f.kmin <= 0 && f.kmax >= 0;
  const double kk = crosses ? 0.0 : k1 * k1;
  if (!(kk + 2 * f.de0 / kEnergyK2 > 0)) {
    return r.Fail(4, kExitBadData, "dE0 makes k^2 + 2 dE0/7.62 <= 0 on the k grid, where k' is not real");
  }
  if (!ReadPairs(r, f)) return false;
  if (!r.Need(7, 1, "rdist2", w) || !r.Real(7, w[0], f.rdist2)) return false;
  if (f.pairs() == 1) f.rdist2 = 0;
  return r.Name(8, f.spectrum_name) && r.Name(9, f.fit_name) && r.Name(10, f.report_name) &&
         r.Name(11, f.rdf_name);
}

}  // namespace

FitError ParseRdfParameters(std::string_view text, const std::string& path, RdfParameterFile& out) {
  Reader r(text, path);
  if (r.count() < kRdfParamFileLines) {
    return {kExitBadData, path + ": " + std::to_string(r.count()) +
                              " lines; the distribution's parameter file has 11"};
  }
  RdfParameterFile f;
  f.path = path;
  if (!ReadAll(r, f)) return r.error;
  out = std::move(f);
  return {};
}

}  // namespace tivro
