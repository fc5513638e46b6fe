// The regularised iteration of the radial distribution: a step of every
// sample towards the least-squares solution, then smoothing, folding of
// negative samples and the end taper; the step is halved until the error
// falls, or the samples go back where they were.
#ifndef TIVRO_RDF_RDF_ITERATION_H_
#define TIVRO_RDF_RDF_ITERATION_H_

#include <span>
#include <vector>

#include "rdf/rdf_kernel.h"

namespace tivro {

// What an iteration leaves and the display and the files show.
struct RdfState {
  std::vector<double> g;       // the distribution, atoms/Angstrom, in 0..10000
  std::vector<double> shown;   // g before the regularisation of the last trial
  std::vector<double> chi;     // the model of g
  std::vector<double> residual;  // y - chi
  double error = 0;            // (1/npts) sum (y - chi)^2 of g
  int counter = 0;             // iterations since the program started
};

// One console line of the run.
struct IterationLine {
  int counter;
  double e_old, e_before, e_after;
};

class RdfObserver {
 public:
  virtual ~RdfObserver() = default;
  virtual void Iteration(const IterationLine& line) = 0;
};

struct RunSummary {
  int restored = 0;  // iterations where no trial lowered the error
  int capped = 0;    // samples held at 10000 after a regularisation
  int trials = 0;    // trial steps tried, all iterations together
};

// The regularisation: smooth g (into `out`), fold negatives to |G|, multiply
// by the taper `w`, hold above 10000 at 10000.  Returns the samples held.
int Regularise(std::span<const double> g, std::span<const double> w, std::span<double> out);

// The step of one sample: saved + f delta with f from t halved until the
// value lies in 0..10000; once f reaches 0 the saved value stays, as it
// does for a delta that is not finite.  saved lies in 0..10000.
double StepSample(double saved, double delta, double t);

// Sets state.chi, state.residual and state.error for state.g.
void Evaluate(const RdfKernel& k, std::span<const double> y, RdfState& state);

// The trial fraction t of the step is halved while it stays at or above
// this: ten trials at most (1, 1/2 .. 1/512).
constexpr double kMinTrial = 0.002;

// One fitting run of max(1, max_iterations) iterations from `state`
// (evaluated).  `w` is the taper at each R.  A trial whose error is not a
// number counts as one that did not lower the error.  `min_trial` other
// than kMinTrial serves the speed figures (1 allows a single trial).
RunSummary RunRdfFit(const RdfKernel& k, std::span<const double> y, std::span<const double> w,
                     int max_iterations, RdfState& state, RdfObserver* observer,
                     double min_trial = kMinTrial);

}  // namespace tivro

#endif  // TIVRO_RDF_RDF_ITERATION_H_
