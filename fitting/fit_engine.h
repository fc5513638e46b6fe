// The least-squares fit of the shell model that inverts no matrix: every
// iteration takes, for each free parameter on its own, the one-dimensional
// Gauss-Newton step from its analytic derivative, moves all free
// parameters together along these steps (each kept inside its limits by
// halving its own factor) and halves the common factor until the mean
// squared residual falls.  After the fit the normal matrix of the free
// parameters is inverted once for the covariance and correlation matrices.
#ifndef TIVRO_FITTING_FIT_ENGINE_H_
#define TIVRO_FITTING_FIT_ENGINE_H_

#include <span>
#include <string>
#include <vector>

#include "fitting/fit_model.h"
#include "fitting/fit_params.h"

namespace tivro {

// Free parameters the error analysis takes at most.
constexpr int kMaxAnalysedParameters = 80;

struct FitState {
  std::vector<double> P, L, U, T;  // value, limits, tolerance per parameter
  int s = 0;                       // first grid index (from 0) in the sums
  std::vector<double> fitted;      // chi_model on the grid; below s the last values computed
  double best_error = 0;
  bool IsFree(int p) const { return L[p] < U[p]; }
  int FreeCount() const;
};

// The state of a parameter file: its values and limits, the start index
// from the starting dE0 values (as the fit moves it), and the starting
// model as the fitted curve.
FitState InitialState(const FitParameterFile& f, const ShellModel& m);

// The first grid index from which k^2 + 2 dE0/7.62 > 0 for every shell
// whose dE0 is free (k' real and not 0); npts when there is none.
int StartIndex(const ShellModel& m, const FitState& st, std::span<const double> P);

// Mean squared residual over i = s..npts-1 of y - chi; NaN when s leaves no
// point.
double MeanSquaredResidual(const ShellModel& m, std::span<const double> chi, int s);

// round(2 (Kmax - Kmin) dR / pi), half to even: the independent points of
// a signal filtered over dR (Stern, Phys. Rev. B 48 (1993) 9825).
int NyquistCount(double kmin, double kmax, double dr);

// Told about each iteration as it runs (the program prints it).
class FitObserver {
 public:
  virtual ~FitObserver() = default;
  virtual void Started(int iteration, double error) = 0;
  virtual void Finished(double error) = 0;
};

struct FitRunResult {
  int iterations = 0;
  double error = 0;
};

// One fitting run of at most `max_iterations` (taken in 1..999) from the
// state's parameters and start index; leaves P, s, best_error and the
// fitted curve (from s on) in the state.  A trial whose error is not a
// finite number, or whose start index leaves no point, counts as failed;
// when every trial down to a factor 1/256 fails, P and s are restored.
FitRunResult RunFit(const ShellModel& m, FitState& st, int max_iterations, FitObserver& obs);

// The step of every parameter at P (0 for fixed ones): sum D_p (y - chi) /
// sum D_p^2 over i >= s, 0 when the denominator is 0 or the step not finite.
// `ws`, optional, is the model's cache of its k' terms (fit_model.h).
std::vector<double> FitSteps(const ShellModel& m, const FitState& st, std::span<const double> P,
                             ModelWorkspace* ws = nullptr);

struct ErrorAnalysis {
  enum Status { kDone, kSingular, kTooMany, kNoneFree };
  Status status = kNoneFree;
  int M = 0;                  // free parameters
  std::vector<int> index;     // parameter of each free one, increasing
  std::vector<double> V, C;   // M x M, row-major
  std::vector<double> delta;  // per parameter: error, 0 when fixed
  std::vector<bool> determined;  // per parameter: delta holds a value
};

// Builds the normal matrix A of the free parameters at the state's P and s,
// inverts it by Gaussian elimination with partial pivoting (the first
// largest pivot wins; an exactly zero pivot stops it: kSingular), and
// V = E_best A^-1, delta = sqrt(V_aa), C_ab = V_ab/sqrt(V_aa V_bb).  More
// than 80 free parameters: kTooMany, nothing computed.  An error whose
// variance is not a positive finite number is not determined.
ErrorAnalysis AnalyseErrors(const ShellModel& m, const FitState& st);

// Inverts the M x M row-major `a` as above; false on a zero pivot.
bool InvertNormalMatrix(std::vector<double> a, int M, std::vector<double>& inverse);

// "covar.dat" / "correl.dat": M lines of M values, 13.6 each followed by a blank.
std::string MatrixFileText(const std::vector<double>& a, int M);
// "correl.asc": the header ' "X"  "Y"  "Correlation Matrix" ', then per
// entry a (3), b (3), |C_ab| (13.6).
std::string CorrelAscText(const std::vector<double>& c, int M);

}  // namespace tivro

#endif  // TIVRO_FITTING_FIT_ENGINE_H_
