#include "rdf/rdf_iteration.h"

#include <algorithm>
#include <cmath>

#include "rdf/rdf_grid.h"

namespace tivro {
namespace {

struct Work {
  std::vector<double> saved_g, saved_chi, saved_res, delta, stepped;
};

}  // namespace

int Regularise(std::span<const double> g, std::span<const double> w, std::span<double> out) {
  Smooth7(g, out);
  int held = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double v = std::fabs(out[i]) * w[i];
    if (v > kMaxSample) {
      v = kMaxSample;
      ++held;
    }
    out[i] = v;
  }
  return held;
}

double StepSample(double saved, double delta, double t) {
  // A step that is not a number moves nothing (a row of the kernel whose
  // sum of squares overflowed).  At a limit with the step pointing out,
  // halving only ends at f = 0.
  if (!std::isfinite(delta)) return saved;
  if ((saved <= 0 && delta < 0) || (saved >= kMaxSample && delta > 0)) return saved;
  double f = t;
  double v = saved + f * delta;
  while ((v > kMaxSample || v < 0) && f != 0) {
    f *= 0.5;
    v = saved + f * delta;
  }
  return f == 0 ? saved : v;
}

void Evaluate(const RdfKernel& k, std::span<const double> y, RdfState& s) {
  s.chi.resize(k.npts);
  s.residual.resize(k.npts);
  KernelModel(k, s.g, s.chi);
  double sum = 0;
  for (int a = 0; a < k.npts; ++a) {
    s.residual[a] = y[a] - s.chi[a];
    sum += s.residual[a] * s.residual[a];
  }
  s.error = sum / k.npts;
}

RunSummary RunRdfFit(const RdfKernel& k, std::span<const double> y, std::span<const double> w,
                     int max_iterations, RdfState& s, RdfObserver* observer, double min_trial) {
  RunSummary summary;
  Work wk;
  wk.delta.resize(k.nr);
  wk.stepped.resize(k.nr);
  s.shown.resize(k.nr);
  const int its = std::max(1, max_iterations);
  for (int it = 0; it < its; ++it) {
    ++s.counter;
    const double e_old = s.error;
    wk.saved_g = s.g;
    wk.saved_chi = s.chi;
    wk.saved_res = s.residual;
    KernelSteps(k, s.residual, wk.delta);
    double t = 1, e_before = e_old, e_after = e_old;
    do {
      ++summary.trials;
      for (int i = 0; i < k.nr; ++i) s.g[i] = StepSample(wk.saved_g[i], wk.delta[i], t);
      Evaluate(k, y, s);
      e_before = s.error;
      std::copy(s.g.begin(), s.g.end(), s.shown.begin());
      summary.capped += Regularise(s.shown, w, s.g);
      Evaluate(k, y, s);
      e_after = s.error;
      if (!(e_after < e_old)) {
        t *= 0.5;
        if (t < min_trial) {
          // No trial lowered the error: back to the start of the iteration,
          // model and residual with it.
          s.g = wk.saved_g;
          s.chi = wk.saved_chi;
          s.residual = wk.saved_res;
          s.error = e_after = e_old;
          ++summary.restored;
        }
      }
    } while (!(e_after < e_old) && t >= min_trial);
    if (observer != nullptr) observer->Iteration({s.counter, e_old, e_before, e_after});
  }
  return summary;
}

}  // namespace tivro
