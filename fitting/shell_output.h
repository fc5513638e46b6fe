// What TIVROSHELL writes and shows, as pure functions of the fit's data:
// the display transform, the model radial distribution and the text of
// every output file.
#ifndef TIVRO_FITTING_SHELL_OUTPUT_H_
#define TIVRO_FITTING_SHELL_OUTPUT_H_

#include <span>
#include <string>
#include <vector>

#include "fitting/fit_engine.h"
#include "fitting/fit_model.h"
#include "fitting/fit_params.h"

namespace tivro {

// The transform grid R_m = m*0.02 (m from 0) up to max(0, largest starting
// distance) + 2 Angstrom, at most 10010 points.
std::vector<double> TransformGrid(const FitParameterFile& f);

// The display transform of f(k_i) on the whole grid with window w: for
// every R, Re = -sqrt(2/pi) * trapezoid of w f cos(2 R k), Im the same
// with sin.
void DisplayTransform(std::span<const double> k, std::span<const double> w,
                      std::span<const double> f, std::span<const double> r,
                      std::vector<double>& re, std::vector<double>& im);

// g(r) for r = j/100, j = 0..600: sum over shells of S_j G_j(r) /
// sqrt(2 pi sigma_j^2), G_j the Gaussian of centre R_j cut at 3 sigma; a
// shell with sigma^2 = 0 uses 0.0001.  Contract: no sigma^2 below 0.
std::vector<double> ModelDistribution(int nshells, std::span<const double> P);

// "fitted signal" and "residual.txt": for i = s..npts-1 the value (13.6)
// and k (8.4).
std::string CurveFileText(std::span<const double> values, std::span<const double> k, int s);
// The model radial distribution file: g (default real layout) and r (8.4).
std::string DistributionFileText(std::span<const double> g);

// The y-axis caption of the k panel for the weight n.
std::string ChiCaption(int n);

// Everything the results report names.
struct ReportData {
  std::string parameter_file;   // as chosen
  const FitParameterFile* file = nullptr;
  const ShellModel* model = nullptr;
  const FitState* state = nullptr;
  const ErrorAnalysis* errors = nullptr;  // null: not calculated, every error 0
  double dr = 0;
  int nyquist = 0;
};
// The results report; the plus-minus sign is the code page 437 byte 0xF1.
// An error the analysis could not determine is written "not determined";
// an absorber phase file that does not exist is marked so.
std::string ReportText(const ReportData& d);

}  // namespace tivro

#endif  // TIVRO_FITTING_SHELL_OUTPUT_H_
