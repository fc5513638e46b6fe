/*
 * Fits shell-model parameters to data and then estimates their errors. InitialState copies values,
 * limits and tolerances and sets the start point and first error. RunFit repeats: FitSteps gives
 * each free parameter a step from its own derivative alone, and MoveParameters applies a shared
 * factor t that is halved until the mean squared residual falls. If t drops below kSmallestFactor
 * the old values are restored. AnalyseErrors builds the normal matrix of the free parameters,
 * inverts it with InvertNormalMatrix and scales it into variances and correlations, which the two
 * text functions format.
 */
#include "fitting/fit_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {
namespace {

// The common factor is halved from 1 to 1/256; below this the trial ends.
constexpr double kSmallestFactor = 0.002;

// True for each free parameter; it tells the derivative routine which columns to compute.
std::vector<bool> FreeMask(const FitState& st) {
  std::vector<bool> m(st.P.size());
  for (std::size_t p = 0; p < st.P.size(); ++p) m[p] = st.IsFree(static_cast<int>(p));
  return m;
}

// Moves each free parameter from `saved` along its step by the common
// factor t, halving its own factor until it lies within its limits.
// Returns the factor of the last free parameter (t when none is free).
double MoveParameters(FitState& st, const std::vector<double>& saved,
                      const std::vector<double>& step, double t) {
  // Stays t when no parameter is free.
  double f_last = t;
  for (std::size_t p = 0; p < st.P.size(); ++p) {
    if (!st.IsFree(static_cast<int>(p))) continue;
    double f = t;
    for (;;) {
      st.P[p] = saved[p] + f * step[p];
      // Both limits are inclusive; a NaN step fails both tests every time and ends in the restore
      // below once f reaches 0.
      if (st.P[p] <= st.U[p] && st.P[p] >= st.L[p]) break;
      f *= 0.5;
      // saved[p] lies within the limits (the file reader checks the start,
      // and every accepted move stays inside), so f -> 0 ends this.
      if (f == 0) {
        st.P[p] = saved[p];
        break;
      }
    }
    // Overwritten for each free parameter, so only the last one's factor is returned.
    f_last = f;
  }
  return f_last;
}

}  // namespace

int FitState::FreeCount() const {
  int n = 0;
  for (std::size_t p = 0; p < P.size(); ++p) n += IsFree(static_cast<int>(p)) ? 1 : 0;
  return n;
}

FitState InitialState(const FitParameterFile& f, const ShellModel& m) {
  FitState st;
  st.P = f.value;
  st.L = f.lower;
  st.U = f.upper;
  st.T = f.tolerance;
  // The start index needs the initial values and the free flags, so the limits and tolerances are
  // set first.
  st.s = StartIndex(m, st, st.P);
  st.fitted.assign(m.npts(), 0.0);
  // With no point left, fitted stays all zeros and the error below is NaN.
  if (st.s < m.npts()) ModelCurve(m, st.P, st.s, st.fitted);
  st.best_error = MeanSquaredResidual(m, st.fitted, st.s);
  return st;
}

// Each shell with a free kDE0 moves s past the points where k*k + 2*E0/kEnergyK2 is not positive.
// Each shell scans on from where the previous one stopped, so s never decreases. Shells with a
// fixed kDE0 are not checked.
int StartIndex(const ShellModel& m, const FitState& st, std::span<const double> P) {
  int s = 0;
  const int npts = m.npts();
  for (int j = 0; j < m.nshells; ++j) {
    const int p = ParamIndex(j, kDE0);
    if (!st.IsFree(p)) continue;
    while (s < npts && m.k[s] * m.k[s] + 2 * P[p] / kEnergyK2 <= 0) ++s;
  }
  return s;
}

double MeanSquaredResidual(const ShellModel& m, std::span<const double> chi, int s) {
  const int npts = m.npts();
  // Returning NaN makes any later "error decreased" comparison fail.
  if (s >= npts) return std::numeric_limits<double>::quiet_NaN();
  double sum = 0;
  for (int i = s; i < npts; ++i) {
    const double r = m.y[i] - chi[i];
    sum += r * r;
  }
  // The average is over the points used: npts 500 and s 3 divide by 497.
  return sum / (npts - s);
}

// E.g. kmin 3, kmax 13, dr 2: 2*10*2/pi is about 12.73, which goes to Round.
int NyquistCount(double kmin, double kmax, double dr) {
  return Round(2 * (kmax - kmin) * dr / std::numbers::pi);
}

// Each free step minimises sum (y - chi - step*d)^2 for that parameter alone, giving num/den. A
// zero derivative column or a non-finite ratio gives step 0, so that parameter does not move.
std::vector<double> FitSteps(const ShellModel& m, const FitState& st, std::span<const double> P,
                             ModelWorkspace* ws) {
  const std::vector<bool> need = FreeMask(st);
  std::vector<double> chi;
  std::vector<std::vector<double>> deriv;
  ModelWithDerivatives(m, P, st.s, need, chi, deriv, ws);
  std::vector<double> step(P.size(), 0.0);
  for (std::size_t p = 0; p < P.size(); ++p) {
    if (!need[p]) continue;
    double num = 0, den = 0;
    const std::vector<double>& d = deriv[p];
    for (int i = st.s; i < m.npts(); ++i) {
      num += d[i] * (m.y[i] - chi[i]);
      den += d[i] * d[i];
    }
    const double v = den == 0 ? 0.0 : num / den;
    step[p] = std::isfinite(v) ? v : 0.0;
  }
  return step;
}

FitRunResult RunFit(const ShellModel& m, FitState& st, int max_iterations, FitObserver& obs) {
  // At least one iteration always runs.
  max_iterations = std::clamp(max_iterations, 1, kMaxIterations);
  // The start index always belongs to the parameters it starts from.
  st.s = StartIndex(m, st, st.P);
  ModelWorkspace ws;
  std::vector<double> chi(m.npts(), 0.0);
  // Passing npts when no point remains leaves chi at zero, and the error becomes NaN.
  ModelCurve(m, st.P, std::min(st.s, m.npts()), chi, &ws);
  double e_it = MeanSquaredResidual(m, chi, st.s);
  double e_new = e_it;
  int it = 0;
  for (;;) {
    ++it;
    obs.Started(it, e_it);
    // Each iteration starts from these values, and a failed trial returns to them.
    const std::vector<double> saved = st.P;
    const int saved_s = st.s;
    const std::vector<double> step = FitSteps(m, st, saved, &ws);
    double t = 1, f_last = 1;
    bool failed = true;
    do {
      f_last = MoveParameters(st, saved, step, t);
      st.s = StartIndex(m, st, st.P);
      if (st.s < m.npts()) ModelCurve(m, st.P, st.s, chi, &ws);
      e_new = MeanSquaredResidual(m, chi, st.s);
      // A NaN error (no point left, or a model that is not a number) fails
      // the comparison and so the trial.
      failed = !(e_new < e_it);
      if (failed) t *= 0.5;
      // Trials run at t = 1, 1/2, ..., 1/256; halving to 1/512 falls below 0.002, so the old
      // values and error are restored.
      if (t < kSmallestFactor) {
        st.P = saved;
        st.s = saved_s;
        e_new = e_it;
        break;
      }
    } while (failed);
    // After a restore this reports the unchanged error.
    obs.Finished(e_new);
    const double e_prev = e_it;
    e_it = e_new;
    // The iteration limit is checked before convergence, so the last iteration's result stands.
    if (it >= max_iterations) break;
    bool small = true;
    for (std::size_t p = 0; p < st.P.size(); ++p) {
      // The negated test makes a NaN move count as not small. Fixed parameters have step 0 here.
      if (!(std::fabs(f_last * step[p]) <= st.T[p])) small = false;
    }
    if (small) break;
    // A restored trial makes the change exactly zero and so ends the fit. When e_it is 0 the ratio
    // is NaN, and the loop goes on.
    if (std::fabs(e_it - e_prev) / e_it == 0) break;
  }
  st.best_error = e_new;
  // Refills fitted at the final parameters, which may be the restored ones.
  ModelCurve(m, st.P, st.s, st.fitted);
  return {it, e_new};
}

// Inverts a row-major M by M matrix, taken by copy, through the augmented matrix [A | I]. Forward
// elimination with row pivoting makes the left half unit upper triangular, then back substitution
// solves each column of the right half. It returns false only when a pivot column is exactly zero
// from the diagonal down; nearly singular matrices still pass.
bool InvertNormalMatrix(std::vector<double> a0, int M, std::vector<double>& inverse) {
  // The augmented matrix [A | I], M rows of 2M columns.
  const int W = 2 * M;
  std::vector<double> a(static_cast<std::size_t>(M) * W, 0.0);
  auto at = [&](int i, int c) -> double& { return a[static_cast<std::size_t>(i) * W + c]; };
  for (int i = 0; i < M; ++i) {
    for (int c = 0; c < M; ++c) at(i, c) = a0[static_cast<std::size_t>(i) * M + c];
    at(i, M + i) = 1;
  }
  for (int j = 0; j < M; ++j) {
    int r = j;
    double pivot = std::fabs(at(j, j));
    for (int i = j + 1; i < M; ++i) {
      if (std::fabs(at(i, j)) > pivot) {
        pivot = std::fabs(at(i, j));
        r = i;
      }
    }
    if (pivot == 0) return false;
    // Columns left of j are already zero in both rows, so the swap starts at column j.
    if (r != j) {
      for (int c = j; c < W; ++c) std::swap(at(j, c), at(r, c));
    }
    const double pv = at(j, j);
    // at(j,j) itself is left unscaled because only entries right of the diagonal are read later.
    for (int c = j + 1; c < W; ++c) at(j, c) /= pv;
    for (int i = j + 1; i < M; ++i) {
      const double f = at(i, j);
      // The entries of column j below the pivot are never read again, so they are not cleared.
      for (int c = j + 1; c < W; ++c) at(i, c) -= at(j, c) * f;
    }
  }
  for (int c = M; c < W; ++c) {
    // Row M-1 already holds its solution after its normalising division, so back substitution
    // starts at M-2.
    for (int i = M - 2; i >= 0; --i) {
      double sum = 0;
      for (int q = i + 1; q < M; ++q) sum += at(q, c) * at(i, q);
      at(i, c) -= sum;
    }
  }
  inverse.assign(static_cast<std::size_t>(M) * M, 0.0);
  for (int i = 0; i < M; ++i) {
    for (int c = 0; c < M; ++c) inverse[static_cast<std::size_t>(i) * M + c] = at(i, M + c);
  }
  return true;
}

ErrorAnalysis AnalyseErrors(const ShellModel& m, const FitState& st) {
  ErrorAnalysis ea;
  const int np = static_cast<int>(st.P.size());
  ea.delta.assign(np, 0.0);
  ea.determined.assign(np, true);
  for (int p = 0; p < np; ++p) {
    if (st.IsFree(p)) ea.index.push_back(p);
  }
  ea.M = static_cast<int>(ea.index.size());
  const int M = ea.M;
  // With no free parameter the result keeps the default status, zero deltas and every parameter
  // marked determined.
  if (M == 0) return ea;
  auto undetermined = [&](ErrorAnalysis::Status s) {
    ea.status = s;
    for (int p : ea.index) ea.determined[p] = false;
    return ea;
  };
  // Too many free parameters: each free one is marked undetermined and no matrix is built.
  if (M > kMaxAnalysedParameters) return undetermined(ErrorAnalysis::kTooMany);
  const std::vector<bool> need = FreeMask(st);
  std::vector<double> chi;
  std::vector<std::vector<double>> deriv;
  ModelWithDerivatives(m, st.P, st.s, need, chi, deriv);
  std::vector<double> A(static_cast<std::size_t>(M) * M, 0.0);
  for (int a = 0; a < M; ++a) {
    for (int b = 0; b < M; ++b) {
      double sum = 0;
      const auto& da = deriv[ea.index[a]];
      const auto& db = deriv[ea.index[b]];
      // Sums over the fitted points only, from s to npts-1, as the fit did.
      for (int i = st.s; i < m.npts(); ++i) sum += da[i] * db[i];
      A[static_cast<std::size_t>(a) * M + b] = sum;
    }
  }
  std::vector<double> inv;
  if (!InvertNormalMatrix(A, M, inv)) return undetermined(ErrorAnalysis::kSingular);
  ea.status = ErrorAnalysis::kDone;
  ea.V.resize(inv.size());
  // The covariance is the inverse normal matrix scaled by the final mean squared residual.
  for (std::size_t i = 0; i < inv.size(); ++i) ea.V[i] = st.best_error * inv[i];
  ea.C.resize(inv.size());
  for (int a = 0; a < M; ++a) {
    const double vaa = ea.V[static_cast<std::size_t>(a) * M + a];
    const int p = ea.index[a];
    // An uncertainty is given only for a finite positive variance; otherwise delta stays 0.
    ea.determined[p] = std::isfinite(vaa) && vaa > 0;
    ea.delta[p] = ea.determined[p] ? std::sqrt(vaa) : 0.0;
    for (int b = 0; b < M; ++b) {
      const double vbb = ea.V[static_cast<std::size_t>(b) * M + b];
      // With positive variances the diagonal of C comes out as 1.
      ea.C[static_cast<std::size_t>(a) * M + b] =
          ea.V[static_cast<std::size_t>(a) * M + b] / std::sqrt(vaa * vbb);
    }
  }
  return ea;
}

std::string MatrixFileText(const std::vector<double>& a, int M) {
  std::string out;
  for (int i = 0; i < M; ++i) {
    // One row of the matrix per line, each value 13 wide with 6 decimals and followed by a blank.
    for (int j = 0; j < M; ++j) out += FormatFixed(a[static_cast<std::size_t>(i) * M + j], 13, 6) + " ";
    out += "\n";
  }
  return out;
}

std::string CorrelAscText(const std::vector<double>& c, int M) {
  // After the header come M*M lines of 1-based row and column indices and the absolute
  // correlation, e.g. "  1  2" followed by the value.
  std::string out = " \"X\"  \"Y\"  \"Correlation Matrix\" \n";
  for (int a = 0; a < M; ++a) {
    for (int b = 0; b < M; ++b) {
      out += FormatInt(a + 1, 3) + FormatInt(b + 1, 3) +
             FormatFixed(std::fabs(c[static_cast<std::size_t>(a) * M + b]), 13, 6) + "\n";
    }
  }
  return out;
}

}  // namespace tivro
