#include "rdf/rdf_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>  // getloadavg
#include <thread>

#include "fitting/fit_model.h"  // kEnergyK2, ModelPower
#include "rdf/rdf_grid.h"

namespace tivro {
namespace {

constexpr int kLane = 8;  // doubles per 64-byte line
// Below this many entries a second thread costs more than it saves: a
// thread is started for every sweep (20-100 microseconds on the shared
// development machine), and a sweep of the 201 x 261 kernel takes about 10.
// Measured with build/bench/rdf_bench.
constexpr long kThreadedEntries = 1000000;

// Whether a second core is idle: the one-minute load average below the
// number of cores less one.  On the shared 2-core development machine, at
// load 3-6, two threads made a 1000 x 1301 iteration slower in wall time
// (2.5 ms against 1.7 ms): the second thread waits for a core.
bool SpareCore() {
  const unsigned cores = std::thread::hardware_concurrency();
  double load[1] = {0};
  return cores >= 2 && getloadavg(load, 1) == 1 && load[0] < cores - 1.0;
}

// Runs body(begin, end) over 0..n, split in two halves on two threads.
template <typename Body>
void Split(int n, int threads, const Body& body) {
  if (threads < 2 || n < 2) {
    body(0, n);
    return;
  }
  const int mid = n / 2;
  std::thread other([&] { body(mid, n); });
  body(0, mid);
  other.join();
}

// k'^n A(k') / k' and Phi(k') of one pair on the grid.
struct PairTerms {
  std::vector<double> amp, phase;
};

PairTerms Terms(const KernelInput& in, int p, std::span<const double> kp) {
  PairTerms t;
  for (double q : kp) {
    t.amp.push_back(ModelPower(q, in.n) * EvalTable(*in.amplitude[p], q).value / q);
    t.phase.push_back(EvalTable(*in.phase[p], q).value);
  }
  return t;
}

// Sum of a[j] b[j] (b = nullptr: of a[j]) in eight interleaved partial
// sums, added pairwise at the end: a single running sum waits for each
// addition to finish (four cycles), eight keep the adder busy.  The order
// is fixed, so the result is the same bits whatever thread computes it.
template <bool kProduct>
double Sum8(const double* a, const double* b, std::size_t n) {
  double acc[kLane] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::size_t j = 0;
  for (; j + kLane <= n; j += kLane) {
    for (int l = 0; l < kLane; ++l) acc[l] += kProduct ? a[j + l] * b[j + l] : a[j + l];
  }
  double tail = 0;
  for (; j < n; ++j) tail += kProduct ? a[j] * b[j] : a[j];
  return ((acc[0] + acc[1]) + (acc[2] + acc[3])) + ((acc[4] + acc[5]) + (acc[6] + acc[7])) + tail;
}

double Dot(const double* a, const double* b, int n) { return Sum8<true>(a, b, static_cast<std::size_t>(n)); }

}  // namespace

RdfKernel BuildKernel(const KernelInput& in, const std::function<void(int)>& row_done, int threads) {
  RdfKernel k;
  k.nr = static_cast<int>(in.r.size());
  k.npts = static_cast<int>(in.k.size());
  k.stride = (k.npts + kLane - 1) / kLane * kLane;
  k.K.assign(static_cast<std::size_t>(k.nr) * k.stride, 0.0);
  k.c = IntegrationWeights(k.nr);
  k.norm2.assign(k.nr, 0.0);
  const bool big = static_cast<long>(k.nr) * k.npts >= kThreadedEntries;
  k.threads = threads > 0 ? std::min(threads, 2) : (big && SpareCore() ? 2 : 1);
  std::vector<double> kp(k.npts);
  for (int a = 0; a < k.npts; ++a) kp[a] = std::sqrt(in.k[a] * in.k[a] + 2 * in.de0 / kEnergyK2);
  PairTerms terms[2];
  for (int p = 0; p < in.pairs; ++p) terms[p] = Terms(in, p, kp);
  const double dr = (in.r.back() - in.r.front()) / (k.nr - 1);
  for (int i = 0; i < k.nr; ++i) {
    const double R = in.r[i];
    const PairTerms& t = terms[in.pairs == 2 && R > in.rdist2 ? 1 : 0];
    double* row = k.K.data() + static_cast<std::size_t>(i) * k.stride;
    const double scale = dr / (R * R);
    for (int a = 0; a < k.npts; ++a) row[a] = t.amp[a] * std::sin(2 * kp[a] * R + t.phase[a]) * scale;
    k.norm2[i] = Dot(row, row, k.npts);
    if (row_done) row_done(i);
  }
  return k;
}

void KernelModel(const RdfKernel& k, std::span<const double> g, std::span<double> chi) {
  // Columns split between the threads.  Rows go in blocks of eight: chi_a
  // is loaded and stored once per block, not once per row, which is what
  // limits a row-by-row sweep.  Every chi_a adds the same terms in the same
  // order whatever the split.
  Split(k.npts, k.threads, [&](int a0, int a1) {
    double* out = chi.data();
    for (int a = a0; a < a1; ++a) out[a] = 0;
    int i = 0;
    for (; i + kLane <= k.nr; i += kLane) {
      double w[kLane];
      const double* row[kLane];
      for (int l = 0; l < kLane; ++l) {
        w[l] = k.c[i + l] * g[i + l];
        row[l] = k.Row(i + l);
      }
#pragma omp simd
      for (int a = a0; a < a1; ++a) {
        out[a] += ((w[0] * row[0][a] + w[1] * row[1][a]) + (w[2] * row[2][a] + w[3] * row[3][a])) +
                  ((w[4] * row[4][a] + w[5] * row[5][a]) + (w[6] * row[6][a] + w[7] * row[7][a]));
      }
    }
    for (; i < k.nr; ++i) {
      const double w = k.c[i] * g[i];
      const double* row = k.Row(i);
#pragma omp simd
      for (int a = a0; a < a1; ++a) out[a] += w * row[a];
    }
  });
}

void KernelSteps(const RdfKernel& k, std::span<const double> residual, std::span<double> delta) {
  Split(k.nr, k.threads, [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      const double num = Dot(k.Row(i), residual.data(), k.npts);
      delta[i] = k.norm2[i] == 0 ? 0.0 : num / k.norm2[i];
    }
  });
}

double KernelRead(const RdfKernel& k) { return Sum8<false>(k.K.data(), nullptr, k.K.size()); }

}  // namespace tivro
