// The R grid of the radial distribution, its starting values and the
// regularisation applied after every step.  R in Angstrom, G in atoms per
// Angstrom; indices from 0.
#ifndef TIVRO_RDF_RDF_GRID_H_
#define TIVRO_RDF_RDF_GRID_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/fit_params.h"  // FitError

namespace tivro {

// The seven-point filter needs at least seven samples; the error history
// and the arrays hold at most 1000.
constexpr int kMinRPoints = 7;
constexpr int kMaxRPoints = 1000;
// The limits of every sample.
constexpr double kMaxSample = 10000;
// What a non-positive value of a starting file starts at.
constexpr double kTinySample = 1e-11;

// nRec = round((Rmax - Rmin)/0.01 + 1), half to even, within 7..1000:
// one point per 0.01 Angstrom.
int RecommendedPoints(double rmin, double rmax);

// R_i = Rmin + i (Rmax - Rmin)/(n - 1), i = 0..n-1.  n >= 2.
std::vector<double> RGrid(double rmin, double rmax, int n);

// The default start: 20 exp(-(R - Rc)^2/(2 * 0.01)) within 0.3 Angstrom of
// Rc = (Rmin + Rmax)/2 (a Gaussian of width 0.1 Angstrom), 0.2 elsewhere.
std::vector<double> GaussianStart(std::span<const double> r);

// A starting distribution read from a two-column file (G first, R second).
struct StartFile {
  std::vector<double> g, r;
  int dropped = 0;     // points at R <= 0, left out
  int raised = 0;      // G <= 0 started at 1e-11
  int clamped = 0;     // G > 10000 held at 10000
  bool truncated = false;  // more than 1000 points: the first 1000 kept
};
// Parses the file's text (lines starting with '#' and blank lines skipped,
// a Ctrl+Z ends it).  Refused, naming the file and the line: a word where a
// number belongs or a single number (106); after the points at R <= 0 are
// dropped, fewer than 7 points, or R that do not increase evenly (each
// within a tenth of a step, plus the 5e-5 of a 4-decimal R, of the even
// grid from the first to the last) (108).
FitError ParseStartFile(std::string_view text, const std::string& name, StartFile& out);

// The integration weights of the composite rule at unit spacing: Simpson's
// for odd n; for even n the three-eighths rule over the first four points
// and Simpson's from the fourth on.  n >= 4.
std::vector<double> IntegrationWeights(int n);

// Seven-point cubic Savitzky-Golay smoothing, each output from the
// unsmoothed values, the end formulas mirrored.  g.size() >= 7; out may not
// alias g.
void Smooth7(std::span<const double> g, std::span<double> out);

// The taper over R_1..R_n with d = 0.05 (R_n - R_1): 0.05 at both ends, 1
// from R_1 + d to R_n - d, a raised cosine between.
double Taper(double r, double r1, double rn);

}  // namespace tivro

#endif  // TIVRO_RDF_RDF_GRID_H_
