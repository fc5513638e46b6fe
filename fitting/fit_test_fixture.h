// Parameter files and scattering tables for the fit's tests: a smooth
// made-up amplitude and phase on tivropath's grid, and a builder for the
// 43-line parameter file.
#ifndef TIVRO_FITTING_FIT_TEST_FIXTURE_H_
#define TIVRO_FITTING_FIT_TEST_FIXTURE_H_

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/reference_spline.h"

namespace tivro::testing {

struct ParamRow {
  double value = 0, lower = 0, upper = 0, tol = 0;
};

// A shell: Amplitude, Distance, DW^2, dE0, C3..C6.
using ShellRows = std::array<ParamRow, 8>;

inline ShellRows FixedShell(double S, double R, double s2, double de0) {
  ShellRows r;
  const double v[8] = {S, R, s2, de0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) r[i] = {v[i], v[i], v[i], 0};
  return r;
}

struct ParamDraft {
  int max_iterations = 50;
  std::string line3 = "3.0 14.0 0.05 2 2 2";
  std::string absorber;
  ParamRow gamma;
  std::vector<ShellRows> shells;
  std::string amplitude_line = "amp.dat";
  std::string phase_line = "pha.dat";
  std::string spectrum = "exp.chi";
  std::string fit = "fit.chi", report = "report.txt", rdf = "rdf.txt";
};

inline std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

inline std::string ParamFileText(const ParamDraft& f) {
  const int N = static_cast<int>(f.shells.size());
  std::string t = std::to_string(N) + "   shells\n" + std::to_string(f.max_iterations) +
                  "   iterations\n" + f.line3 + "\n" + f.absorber + "\n";
  t += Num(f.gamma.value) + " " + Num(f.gamma.lower) + " " + Num(f.gamma.upper) + " " +
       Num(f.gamma.tol) + "  Gamma\n";
  for (int r = 0; r < 8; ++r) {
    for (int q = 0; q < 4; ++q) {
      for (int j = 0; j < N; ++j) {
        const ParamRow& p = f.shells[j][r];
        const double v[4] = {p.value, p.lower, p.upper, p.tol};
        t += Num(v[q]) + " ";
      }
      t += "\n";
    }
  }
  t += f.amplitude_line + "\n" + f.phase_line + "\n" + f.spectrum + "\n" + f.fit + "\n" +
       f.report + "\n" + f.rdf + "\n";
  return t;
}

// "y k" lines of fn on k = 0.05 i, i = 1..n.
inline std::string TableText(const std::function<double(double)>& fn, int n = 400) {
  std::string t;
  for (int i = 1; i <= n; ++i) {
    const double k = 0.05 * i;
    t += Num(fn(k)) + " " + Num(k) + "\n";
  }
  return t;
}

// A backscattering amplitude and phase shaped like a light scatterer's.
inline double FakeAmplitude(double k) { return 0.6 * std::exp(-0.02 * (k - 5) * (k - 5)) + 0.1; }
inline double FakePhase(double k) { return -2.0 + 0.35 * k - 0.012 * k * k; }

// The model written out again from the formulas, over tables splined by the
// book's routine, for the derivative checks.
struct Reference {
  std::vector<double> kx;
  testing::FmmSpline amp, pha;
  int n;
  Reference()
      : kx(Grid()), amp(kx, Values(FakeAmplitude)), pha(kx, Values(FakePhase)), n(2) {}
  static std::vector<double> Grid() {
    std::vector<double> k;
    for (int i = 1; i <= 400; ++i) k.push_back(0.05 * i);
    return k;
  }
  std::vector<double> Values(double (*f)(double)) const {
    std::vector<double> v;
    for (double k : kx) v.push_back(f(k));
    return v;
  }
  // q = S, R, s2, dE0, C3..C6, then Gamma.
  double Chi(double k, const double* q) const {
    const double kp = std::sqrt(k * k + 2 * q[3] / 7.62);
    const double psi = 2 * kp * q[1] + pha(kp) - 4.0 / 3 * q[4] * std::pow(kp, 3) +
                       4.0 / 15 * q[6] * std::pow(kp, 5);
    const double W = std::exp(-2 * q[2] * kp * kp + 2.0 / 3 * q[5] * std::pow(kp, 4) -
                              4.0 / 45 * q[7] * std::pow(kp, 6));
    return std::pow(kp, n) * q[0] * amp(kp) / (kp * q[1] * q[1]) * std::exp(-2 * q[1] * q[8] / kp) *
           W * std::sin(psi);
  }
};

}  // namespace tivro::testing

#endif  // TIVRO_FITTING_FIT_TEST_FIXTURE_H_
