// The radial-distribution parameter file: eleven lines of plain text.
//
//   1   maximum iterations of the first run
//   2   Kmin Kmax dk (1/Angstrom), n e m (integers), Rmin Rmax (Angstrom)
//   3   absorber phase file (must exist)
//   4   dE0 (eV), never varied
//   5   one or two amplitude file names; 6 as many phase file names
//   7   rdist2 (Angstrom): pair 1 serves R <= rdist2, pair 2 R > rdist2
//   8   experimental spectrum; 9 fitted signal; 10 report; 11 distribution
//
// Numbers are separated by blanks and the rest of a numeric line is a
// comment; a name line is taken whole, without the blanks around it.
#ifndef TIVRO_RDF_RDF_PARAMS_H_
#define TIVRO_RDF_RDF_PARAMS_H_

#include <string>
#include <string_view>
#include <vector>

#include "fitting/fit_params.h"  // FitError

namespace tivro {

constexpr int kRdfParamFileLines = 11;
// One run keeps an error history of 15000 values: 14999 iterations.
constexpr int kRdfMaxIterations = 14999;

struct RdfParameterFile {
  std::string path;
  int max_iterations = 0;  // as limited to kRdfMaxIterations
  bool iterations_limited = false;
  double kmin = 0, kmax = 0, dk = 0;
  int n = 0, edge = 0, m = 0;
  double rmin = 0, rmax = 0;
  std::string absorber_name;
  double de0 = 0;
  std::string amplitude_line, phase_line;  // lines 5 and 6 as written
  std::vector<std::string> amplitude_names, phase_names;  // 1 or 2 each
  double rdist2 = 0;  // 0 with a single pair, whatever line 7 holds
  std::string spectrum_name, fit_name, report_name, rdf_name;
  int pairs() const { return static_cast<int>(amplitude_names.size()); }
};

// Reads the file's text; refusals name the file and the line.  A word
// where a number belongs is code 106; the others are 108: fewer than 11
// lines; dk <= 0 or a k grid outside 2..10010 points; Rmin <= 0 (the
// kernel falls as 1/R^2) or Rmax <= Rmin; k^2 + 2 dE0/7.62 <= 0 at a grid
// point (k' = 0 or imaginary); an empty name on lines 3, 8-11; no name,
// more than two names, or different counts on lines 5 and 6; a value that
// is not finite.  A maximum above 14999 is limited (iterations_limited).
FitError ParseRdfParameters(std::string_view text, const std::string& path, RdfParameterFile& out);

}  // namespace tivro

#endif  // TIVRO_RDF_RDF_PARAMS_H_
