#include "rdf/rdf_kernel.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "fitting/fit_model.h"  // kEnergyK2, ModelPower
#include "rdf/rdf_grid.h"

namespace tivro {
namespace {

constexpr int kLane = 8;  // doubles per 64-byte line
// Below this many entries a second thread costs more than it saves (its
// start is some 20 microseconds; a sweep of 50k doubles takes about as long).
constexpr long kThreadedEntries = 50000;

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

double Dot(const double* a, const double* b, int n) {
  double s = 0;
#pragma omp simd reduction(+ : s)
  for (int j = 0; j < n; ++j) s += a[j] * b[j];
  return s;
}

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
  k.threads = threads > 0 ? std::min(threads, 2)
                          : (big && std::thread::hardware_concurrency() >= 2 ? 2 : 1);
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
  // Columns split between the threads; each chi_a sums the rows in order.
  Split(k.npts, k.threads, [&](int a0, int a1) {
    double* out = chi.data();
    for (int a = a0; a < a1; ++a) out[a] = 0;
    for (int i = 0; i < k.nr; ++i) {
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

double KernelRead(const RdfKernel& k) {
  double s = 0;
  const double* p = k.K.data();
  const std::size_t n = k.K.size();
#pragma omp simd reduction(+ : s)
  for (std::size_t j = 0; j < n; ++j) s += p[j];
  return s;
}

}  // namespace tivro
