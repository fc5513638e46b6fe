// The fit parameter file: everything that defines one multi-shell fit, 43
// lines of plain text.
//
//   1      N, the number of shells (1..20)
//   2      maximum iterations of the first fitting run
//   3      Kmin Kmax dk (1/Angstrom), n (fit chi*k^n), edge code e, m (the
//          power of k the experimental file is stored with)
//   4      absorber phase file (may be empty)
//   5      Gamma: value, lower limit, upper limit, tolerance
//   6-37   per shell parameter (Amplitude, Distance, DW^2, dE0, C3..C6):
//          a line of N values, of N lower limits, of N upper limits, of N
//          tolerances
//   38, 39 amplitude and phase file names, one per shell, blank-separated
//   40     experimental spectrum; 41 fitted signal; 42 results report;
//   43     model radial distribution
//
// Numbers on a line are separated by blanks; after the numbers a line must
// hold, the rest is a comment.  A parameter is free when lower < upper.
#ifndef TIVRO_FITTING_FIT_PARAMS_H_
#define TIVRO_FITTING_FIT_PARAMS_H_

#include <string>
#include <string_view>
#include <vector>

namespace tivro {

constexpr int kMaxShells = 20;
constexpr int kParamsPerShell = 8;
// Iterations one fitting run performs at most (its error history holds 1000).
constexpr int kMaxIterations = 999;
constexpr int kParamFileLines = 43;

// The offsets of a shell's parameters.
enum ShellParam : int {
  kAmplitude = 0,
  kDistance = 1,
  kDW2 = 2,
  kDE0 = 3,
  kC3 = 4,
  kC4 = 5,
  kC5 = 6,
  kC6 = 7,
};

// Index (from 0) of parameter `r` of shell `j` (from 0); Gamma is 8N.
inline int ParamIndex(int j, int r) { return kParamsPerShell * j + r; }

// A failure to report: the process exit code and one line naming the file
// and the line.  code 0 means no failure.
struct FitError {
  int code = 0;
  std::string message;
  bool ok() const { return code == 0; }
};

struct FitParameterFile {
  std::string path;
  int nshells = 0;
  int max_iterations = 0;     // as limited to kMaxIterations
  bool iterations_limited = false;
  double kmin = 0, kmax = 0, dk = 0;
  int n = 0, edge = 0, m = 0;
  std::string absorber_name;
  // Per parameter (8N + 1, Gamma last): value, limits and tolerance.
  std::vector<double> value, lower, upper, tolerance;
  std::string amplitude_line, phase_line;  // lines 38 and 39 as written
  std::vector<std::string> amplitude_names, phase_names;  // N each
  std::string spectrum_name, fit_name, report_name, rdf_name;

  int parameters() const { return static_cast<int>(value.size()); }
  bool IsFree(int p) const { return lower[p] < upper[p]; }
  bool IsConst(int p) const { return lower[p] == upper[p]; }
};

// Reads the file's text.  Refused, with the line: fewer than 43 lines; a
// word where a number belongs (code 106); N outside 1..20; dk <= 0; a grid
// of fewer than 2 or more than 10010 points; fewer names than shells on
// lines 38 and 39 or an empty name on lines 40-43; a value or limit that
// is not finite; a free parameter whose value lies outside its limits (the
// fit could never bring it inside).  Other refusals are code 108.
FitError ParseFitParameters(std::string_view text, const std::string& path, FitParameterFile& out);

// What the model and the radial distribution need beyond the layout: a
// distance above 0 (the amplitude falls as 1/R^2) and a DW^2 of at least 0
// (the distribution is a Gaussian of variance sigma^2), for the starting
// value and, for a free parameter, its lower limit.  Refused with code 108
// and the line.
FitError CheckShellDomain(const FitParameterFile& f);

// The k grid: npts = round((Kmax - Kmin)/dk) + 1 (half to even),
// k_i = Kmin + i*dk for i = 0..npts-1.
std::vector<double> FitGrid(double kmin, double kmax, double dk);

}  // namespace tivro

#endif  // TIVRO_FITTING_FIT_PARAMS_H_
