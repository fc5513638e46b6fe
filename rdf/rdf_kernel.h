// The linear transform from the radial distribution G(R) to the EXAFS
// signal, and the sweeps over it that every iteration makes.
//
// For R grid point i and k grid point a, with the amplitude/phase pair p
// that serves R_i (pair 1 for R_i <= rdist2, pair 2 above; a single pair
// serves all):
//   k'_a    = sqrt(k_a^2 + 2 dE0/7.62)                 (1/Angstrom)
//   K[i][a] = k'^n A_p(k') sin(2 k' R_i + Phi_p(k')) dR / (k' R_i^2)
// so that chi_a k^n = sum_i c_i K[i][a] G_i is the composite-rule integral
// of G(R) times the single-scattering EXAFS of one atom at R (the shell
// formula without Debye-Waller factor, with N = G dR).
//
// Storage: row i (all a for one R) is contiguous, rows padded to a
// multiple of 8 doubles so that every row starts on a 64-byte line.  The
// kernel never changes after it is built, so the step denominators
// sum_a K[i][a]^2 are computed once with it.
//
// Sweeps may run on two threads.  Each output value (chi_a, a dot product)
// is always summed by one thread in one fixed order, so results are the
// same bits for any thread count.
#ifndef TIVRO_RDF_RDF_KERNEL_H_
#define TIVRO_RDF_RDF_KERNEL_H_

#include <functional>
#include <span>
#include <vector>

#include "fitting/fit_table.h"

namespace tivro {

struct RdfKernel {
  int nr = 0, npts = 0, stride = 0;
  std::vector<double> K;      // nr rows of `stride` doubles, the first npts used
  std::vector<double> c;      // integration weights (IntegrationWeights)
  std::vector<double> norm2;  // sum_a K[i][a]^2
  int threads = 1;            // threads of the sweeps (1 or 2)
  const double* Row(int i) const { return K.data() + static_cast<std::size_t>(i) * stride; }
};

struct KernelInput {
  std::span<const double> k;  // the fit grid, 1/Angstrom
  int n = 0;                  // the signal is chi k^n
  double de0 = 0;             // eV; k^2 + 2 dE0/7.62 > 0 at every k
  std::span<const double> r;  // R grid, evenly spaced, every R > 0, at least 4 points
  const FitTable* amplitude[2] = {nullptr, nullptr};
  const FitTable* phase[2] = {nullptr, nullptr};  // absorber phase included
  int pairs = 1;              // 1 or 2
  double rdist2 = 0;          // Angstrom
};

// Builds the kernel; `row_done(i)` (optional) is called after row i (from
// 0).  `threads` 0 chooses: two when the kernel is large enough for a
// second thread to pay (a million entries) and a second core is idle
// (the load average below the cores less one).
RdfKernel BuildKernel(const KernelInput& in, const std::function<void(int)>& row_done = {},
                      int threads = 0);

// chi_a = sum_i c_i K[i][a] G_i for every a.  chi.size() == npts.
void KernelModel(const RdfKernel& k, std::span<const double> g, std::span<double> chi);

// Delta_i = sum_a K[i][a] r_a / norm2_i (0 when norm2_i is 0), r the
// residual y - chi.
void KernelSteps(const RdfKernel& k, std::span<const double> residual, std::span<double> delta);

// Sum of all kernel entries, read once in storage order: the cost of one
// plain pass over the kernel, for the speed figures.
double KernelRead(const RdfKernel& k);

}  // namespace tivro

#endif  // TIVRO_RDF_RDF_KERNEL_H_
