/*
 * Formats result texts as strings: one line per grid point for a signal on the k grid or a
 * distribution on the R grid, each value followed by its abscissa in 8.4, and a report built from
 * an RdfReport and the parameter file it points to. Nothing here writes a file.
 */
#include "rdf/rdf_output.h"

#include "shared/number_format.h"

namespace tivro {

std::string SignalFileText(std::span<const double> y, std::span<const double> k) {
  std::string t;
  // y is indexed over k's length, so it must hold at least as many values as k; the same holds for
  // g against r below.
  for (std::size_t a = 0; a < k.size(); ++a) t += FormatFixed(y[a], 13, 6) + FormatFixed(k[a], 8, 4) + "\n";
  return t;
}

std::string DistributionFileText(std::span<const double> g, std::span<const double> r) {
  std::string t;
  for (std::size_t i = 0; i < r.size(); ++i) t += FormatReal(g[i]) + FormatFixed(r[i], 8, 4) + "\n";
  return t;
}

// r.file must point to the parsed parameters; the Delta R value comes from the file's Rmin and
// Rmax, the Rmin/Rmax line from the grid in use.
std::string ReportFileText(const RdfReport& r) {
  const RdfParameterFile& f = *r.file;
  std::string t;
  t += "Name of file with starting parameters: " + r.chosen + "\n";
  t += "Experimental spectrum: " + f.spectrum_name + "\n";
  t += "Kmin= " + FormatFixed(r.k_first, 6, 3) + "   Kmax= " + FormatFixed(r.k_last, 6, 3) +
       "   n(k^n)= " + FormatInt(f.n, 2) + "   Delta R =" + FormatFixed(f.rmax - f.rmin, 5, 2) + "\n";
  t += "Rmin= " + FormatFixed(r.rmin, 6, 3) + "    Rmax= " + FormatFixed(r.rmax, 6, 3) +
       "      dR = " + FormatFixed(r.dr, 5, 2) + "\n";
  t += "Total number of fitting parameters: " + FormatInt(r.nr, 3) + "\n";
  // The parser sets rdist2 to 0 with a single pair, so this notice appears only with two pairs and
  // a positive rdist2.
  if (f.rdist2 > 0) {
    t += " N.B. Two different amplitudes were used during the fit because rdist2=" +
         FormatFixed(f.rdist2, 6, 3) + " >0 !\n";
  }
  t += "\n";
  t += "   dE0     (eV) = " + FormatFixed(f.de0, 7, 3) + "\n";
  t += "\n";
  t += "Best Fit ERROR = " + FormatReal(r.best_error) + "\n";
  return t;
}

}  // namespace tivro
