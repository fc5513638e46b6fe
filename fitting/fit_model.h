// The EXAFS shell model of the fit: the scattering tables, the
// experimental signal on the fit grid, and chi_model(k) with its partial
// derivatives.
//
// For grid point k and shell j (parameters S, R, sigma^2, dE0, C3..C6 and
// the common Gamma; k in 1/Angstrom, R in Angstrom, dE0 in eV):
//   k'  = sqrt(k^2 + 2 dE0/7.62)                 (E - E0 = 3.81 k^2)
//   A, Phi = amplitude and phase (scattering + absorber) splines at k'
//   psi = 2 k' R + Phi - 4/3 C3 k'^3 + 4/15 C5 k'^5
//   W   = exp(-2 sigma^2 k'^2 + 2/3 C4 k'^4 - 4/45 C6 k'^6)
//   chi_j = k'^n S A / (k' R^2) exp(-2 R Gamma / k') W sin psi
// and chi_model = sum over shells.  The cumulant series follows
// G. Bunker, Nucl. Instrum. Methods 207 (1983) 437.
#ifndef TIVRO_FITTING_FIT_MODEL_H_
#define TIVRO_FITTING_FIT_MODEL_H_

#include <span>
#include <string>
#include <vector>

#include "fitting/fit_params.h"
#include "fitting/fit_table.h"
#include "platform/file_system.h"

namespace tivro {

// 7.62 eV Angstrom^2 = 2 * hbar^2/(2 m_e): E - E0 = k^2 * 7.62/2.
constexpr double kEnergyK2 = 7.62;

struct ShellModel {
  int nshells = 0;
  int n = 0;                    // the fitted signal is chi(k) k^n
  std::vector<double> k;        // the fit grid
  std::vector<double> y;        // experimental chi(k) k^n on the grid
  double data_kmin = 0, data_kmax = 0;  // the k range the experimental file covers
  FitTable absorber;            // absorber phase (constant when not from a file)
  bool absorber_missing = false;  // a name was given but no such file exists
  std::vector<FitTable> amplitude_slots, phase_slots;  // phase slots include the absorber
  std::vector<int> amplitude_slot, phase_slot;        // per shell
  int npts() const { return static_cast<int>(k.size()); }
  int parameters() const { return kParamsPerShell * nshells + 1; }
};

// x^q as the model uses it: 0 for x = 0, exp(q ln x) otherwise.
double ModelPower(double x, double q);

// The absorber phase: the file `name` read as a table (phase first, k
// second) plus the edge constant, or, when the name is empty or no such
// file exists, 400 points k = 0.05..20 of the constant alone.  The constant
// is -pi for edge codes 0 and 1 (the l*pi of the final state of a K or L1
// edge, for phase tables that lack it) and 0 otherwise.
FitError LoadAbsorberPhase(FileSystem& fs, const std::string& name, int edge, FitTable& out,
                           bool& missing);

// A two-column table file (ordinate first, k second; lines whose first
// non-blank character is '#' skipped).  With `absorber`, its phase at each
// point's k is added (a phase file).  Refused: a missing file (2), a word
// where a number belongs (106), fewer than 2 points, more than 10010, k not
// increasing (108).
FitError LoadFitTable(FileSystem& fs, const std::string& name, const FitTable* absorber,
                      FitTable& out);

// Loads the N names into slots: a name equal to an earlier one of the
// same list shares its slot; the others take the next slot in order.
FitError LoadSlots(FileSystem& fs, const std::vector<std::string>& names,
                   const FitTable* absorber, std::vector<FitTable>& slots,
                   std::vector<int>& slot_of_shell);

// The experimental signal on `grid`: the file's ordinates (chi k^m) divided
// by k^m and multiplied by k^n, then splined onto the grid.  Points at
// k <= 0 are dropped when m or n is not 0 (their power is undefined).
FitError LoadExperiment(FileSystem& fs, const std::string& name, int m, int n,
                        std::span<const double> grid, std::vector<double>& y,
                        double* data_kmin = nullptr, double* data_kmax = nullptr);

// All of the above, in the file's order; a table's failure is prefixed with
// the parameter file and the line that named it.  A fixed dE0 with
// k_1^2 + 2 dE0/7.62 <= 0 is refused (108): k' would not be real.
FitError LoadShellModel(FileSystem& fs, const FitParameterFile& f, ShellModel& model);

// What the derivatives need of one shell at one grid point.
struct ShellPoint {
  double chi;        // chi_j
  double d[kParamsPerShell];  // d chi_j / d P[8j + r]
  double dgamma;     // d chi_j / d Gamma, with the unshifted k
};

// chi_j at grid index i (from 0), and with `derivs` its derivatives.
// Distance, DW^2, C3..C6 and Gamma are the exact partial derivatives; the
// amplitude one is chi_j/S computed without dividing (so S = 0 works).
// dE0 is the fit's own approximation:
//   chi_j [ -1/(7.62 k'^2) - 4 sigma^2/7.62 + 2 R Gamma/(7.62 k'^3)
//           + (2R + dPhi)/(7.62 k' tan psi) + dA/(7.62 k' A) ]
// with the undivided spline differences dA, dPhi; it leaves out the k'^n
// weight and the cumulants.  Terms in 1/tan psi are evaluated with cos psi
// so that a zero of sin psi gives 0, not 0/0.
// `ia`, `ip` are interval guesses for the amplitude and phase tables,
// updated (pass -1 for none).
void EvalShellPoint(const ShellModel& m, std::span<const double> P, int j, int i, bool derivs,
                    int& ia, int& ip, ShellPoint& out);

// What depends on a shell's dE0 alone: k' on the grid and the tables there.
// A fit evaluates the model with the same dE0 many times (the steps of an
// iteration are taken where its last trial ended, and a fixed dE0 never
// changes), so these are kept and reused while dE0 and the start index
// allow; results are the same bits as without the cache.
struct ShellGridTerms {
  double de0 = 0;
  int s = -1;  // first index computed; -1: nothing yet
  std::vector<double> kp, kpn, A, dA, Phi, dPhi;  // k', k'^n, splines and differences
};
struct ModelWorkspace {
  std::vector<ShellGridTerms> shells;
};

// chi_model(k_i) for i = s..npts-1 into chi (sized npts; entries below s
// are left alone).  `ws` (optional) carries the cache between calls.
void ModelCurve(const ShellModel& m, std::span<const double> P, int s, std::vector<double>& chi,
                ModelWorkspace* ws = nullptr);

// chi_model and the derivative columns of the parameters with need[p]:
// deriv[p][i] for i >= s (deriv sized parameters x npts by the call).
void ModelWithDerivatives(const ShellModel& m, std::span<const double> P, int s,
                          const std::vector<bool>& need, std::vector<double>& chi,
                          std::vector<std::vector<double>>& deriv, ModelWorkspace* ws = nullptr);

}  // namespace tivro

#endif  // TIVRO_FITTING_FIT_MODEL_H_
