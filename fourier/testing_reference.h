// Independent references for the tests of TIVROFOURIER: the transforms
// written straight from their integrals with the book spline of
// platform/testing/reference_spline.h, sharing no code with the program.
#ifndef TIVRO_FOURIER_TESTING_REFERENCE_H_
#define TIVRO_FOURIER_TESTING_REFERENCE_H_

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/testing/reference_spline.h"

namespace tivro::testing {

struct ReferenceFT {
  std::vector<double> r, re, im;
};

// sqrt(2/pi) * integral of v(k) exp(-2ikR) dk over the points, each of
// P = v cos 2kR and Q = -v sin 2kR integrated exactly as its cubic spline.
inline ReferenceFT ForwardReference(const std::vector<double>& k, const std::vector<double>& v,
                                    double rmin, double rmax, int points) {
  ReferenceFT ft;
  const double norm = std::sqrt(2.0 / std::numbers::pi);
  for (int m = 0; m < points; ++m) {
    const double r = rmin + m * (rmax - rmin) / (points - 1);
    std::vector<double> p(k.size()), q(k.size());
    for (std::size_t j = 0; j < k.size(); ++j) {
      p[j] = v[j] * std::cos(2 * k[j] * r);
      q[j] = -v[j] * std::sin(2 * k[j] * r);
    }
    ft.r.push_back(r);
    ft.re.push_back(norm * IntegralOf(FmmSpline(k, p)));
    ft.im.push_back(norm * IntegralOf(FmmSpline(k, q)));
  }
  return ft;
}

struct ReferenceBFT {
  std::vector<double> k, exafs, amplitude, phase;
};

// The back transform with a rectangular k window: R window with cosine
// edges, the parts resampled at 0.005 A by the book spline, the trapezoid
// rule for sqrt(2/pi) * integral of F(R) exp(2ikR) dR, the phase unwrapped
// by counting sign changes of the real part, and k^n divided out.
inline ReferenceBFT BackReference(const ReferenceFT& ft, double rmin, double rmax, double width,
                                  double kmin, double kmax, double dk, int power) {
  const double pi = std::numbers::pi;
  std::vector<double> re = ft.re, im = ft.im;
  for (std::size_t j = 0; j < ft.r.size(); ++j) {
    const double x = ft.r[j];
    double w = 0;
    if (x >= rmin && x <= rmax) {
      w = 1;
      if (x < rmin + width) w = 0.5 * (1 - std::cos(pi * (x - rmin) / width));
      if (x > rmax - width) w = 0.5 * (1 + std::cos(pi * (x - rmax + width) / width));
    }
    re[j] *= w;
    im[j] *= w;
  }
  const FmmSpline sre(ft.r, re), sim(ft.r, im);
  const int m_count = static_cast<int>(std::nearbyint((rmax - rmin) / 0.005 + 1));
  std::vector<double> fr, fre, fim;
  for (int m = 0; m < m_count; ++m) {
    const double r = rmin + (rmax - rmin) * m / (m_count - 1);
    fr.push_back(r);
    fre.push_back(sre(r));
    fim.push_back(sim(r));
  }
  ReferenceBFT out;
  const int k_count = static_cast<int>(std::nearbyint((kmax - kmin) / dk + 1));
  const double norm = std::sqrt(2.0 / pi);
  std::vector<double> a(k_count), b(k_count);
  for (int i = 0; i < k_count; ++i) {
    const double k = kmin + i * (kmax - kmin) / (k_count - 1);
    double sa = 0, sb = 0;
    for (int m = 0; m + 1 < m_count; ++m) {
      auto pa = [&](int j) { return fre[j] * std::cos(2 * k * fr[j]) - fim[j] * std::sin(2 * k * fr[j]); };
      auto pb = [&](int j) { return fre[j] * std::sin(2 * k * fr[j]) + fim[j] * std::cos(2 * k * fr[j]); };
      sa += (pa(m) + pa(m + 1)) * (fr[m + 1] - fr[m]) / 2;
      sb += (pb(m) + pb(m + 1)) * (fr[m + 1] - fr[m]) / 2;
    }
    out.k.push_back(k);
    a[i] = norm * sa;
    b[i] = norm * sb;
  }
  // Phase: arctan(B/A) + pi/2 on each branch, a branch per sign change of A.
  int branch = 0, imax = 0;
  int previous = a[0] < 0 ? -1 : 1;
  for (int i = 0; i < k_count; ++i) {
    const int sign = a[i] < 0 ? -1 : 1;
    if (sign != previous) ++branch;
    previous = sign;
    if (a[i] > a[imax]) imax = i;
    out.phase.push_back(std::atan(b[i] / a[i]) + branch * pi + pi / 2);
  }
  if (std::sin(out.phase[imax]) <= 0) {
    for (double& p : out.phase) p += pi;
  }
  for (int i = 0; i < k_count; ++i) {
    const double kn = std::pow(out.k[i], power);
    const double ea = out.k[i] == 0 ? 0 : a[i] / kn, eb = out.k[i] == 0 ? 0 : b[i] / kn;
    out.exafs.push_back(ea);
    out.amplitude.push_back(std::sqrt(ea * ea + eb * eb));
  }
  return out;
}

}  // namespace tivro::testing

#endif  // TIVRO_FOURIER_TESTING_REFERENCE_H_
