// The four result files of TIVRODIST, formatted as text before any file is
// written.
#ifndef TIVRO_RDF_RDF_OUTPUT_H_
#define TIVRO_RDF_RDF_OUTPUT_H_

#include <span>
#include <string>

#include "rdf/rdf_params.h"

namespace tivro {

// One line per point: y in 13 characters with 6 decimals, k in 8.4 (the
// fitted signal and "residual.txt").
std::string SignalFileText(std::span<const double> y, std::span<const double> k);

// One line per R point: G in the default 23-character real layout, R in 8.4.
std::string DistributionFileText(std::span<const double> g, std::span<const double> r);

struct RdfReport {
  std::string chosen;  // the parameter file as chosen
  const RdfParameterFile* file = nullptr;
  double k_first = 0, k_last = 0;
  double rmin = 0, rmax = 0, dr = 0;  // the R grid in use
  int nr = 0;
  double best_error = 0;
};

// The report, ten lines (nine without two pairs).
std::string ReportFileText(const RdfReport& r);

}  // namespace tivro

#endif  // TIVRO_RDF_RDF_OUTPUT_H_
