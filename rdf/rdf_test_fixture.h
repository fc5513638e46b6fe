// Files for TIVRODIST's tests: the eleven-line parameter file, the Cu
// tables that tivropath made of FEFF's first Cu-Cu path (feffcu01.dat of
// ifeffit's examples), and chi(k) k^2 of one Gaussian shell written out
// from the shell formula over those tables.
#ifndef TIVRO_RDF_RDF_TEST_FIXTURE_H_
#define TIVRO_RDF_RDF_TEST_FIXTURE_H_

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "fitting/fit_test_fixture.h"  // Num
#include "platform/testing/reference_spline.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {

struct RdfSpec {
  int max_iterations = 100;
  std::string line2 = "3.0 16.0 0.05 2 2 2 1.5 3.5";
  std::string absorber = "zero.dat";
  double de0 = 0;
  std::string amplitudes = "amp.dat", phases = "pha.dat";
  double rdist2 = 0;
  std::string spectrum = "exp.chi";
  std::string fit = "fit.chi", report = "report.txt", rdf = "rdf.txt";
};

inline std::string RdfParamText(const RdfSpec& s) {
  return std::to_string(s.max_iterations) + "   iterations\n" + s.line2 + "\n" + s.absorber + "\n" +
         Num(s.de0) + "  dE0\n" + s.amplitudes + "\n" + s.phases + "\n" + Num(s.rdist2) +
         "  rdist2\n" + s.spectrum + "\n" + s.fit + "\n" + s.report + "\n" + s.rdf + "\n";
}

// A two-column file's rows ("y x" -> {y, x}), '#' lines skipped.
inline std::vector<std::vector<double>> Rows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" ") == std::string::npos || line[line.find_first_not_of(" ")] == '#') continue;
    std::istringstream f(line);
    std::vector<double> row;
    double v;
    while (f >> v) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// A table file ("y k") as a spline of y against k.
inline FmmSpline TableSpline(const std::string& text) {
  std::vector<double> x, y;
  for (const auto& r : Rows(text)) {
    y.push_back(r[0]);
    x.push_back(r[1]);
  }
  return FmmSpline(x, y);
}

// chi(k) k^2 of N atoms at R with variance s2, on k = k0 + 0.05 i:
// k^2 N A(k) / (k R^2) exp(-2 s2 k^2) sin(2 k R + Phi(k)), "chi k" lines.
inline std::string GaussianShellText(const FmmSpline& amp, const FmmSpline& pha, double N,
                                     double R, double s2, double k0, double k1) {
  std::string t;
  const int n = static_cast<int>(std::lround((k1 - k0) / 0.05));
  for (int i = 0; i <= n; ++i) {
    const double k = k0 + 0.05 * i;
    const double chi = k * k * N * amp(k) / (k * R * R) * std::exp(-2 * s2 * k * k) *
                       std::sin(2 * k * R + pha(k));
    t += Num(chi) + " " + Num(k) + "\n";
  }
  return t;
}

}  // namespace tivro::testing

#endif  // TIVRO_RDF_RDF_TEST_FIXTURE_H_
