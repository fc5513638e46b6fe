/*
 * Samples a FEFF path table onto the fixed 500-point k grid with one interpolating spline per
 * column, computes chi(k) at each grid point, formats a column file, and derives the three output
 * names. The four vectors of ComputePathTables are filled together, so index i - 1 belongs to grid
 * point i. FirstNonFinitePoint and FormatPathColumn read that layout.
 */
#include "feff/path_tables.h"

#include <cmath>

#include "platform/file_system.h"
#include "shared/number_format.h"
#include "shared/numerics.h"

namespace tivro {

double PathGridK(int i) { return static_cast<double>(i) * kPathGridStep; }

PathTables ComputePathTables(const FeffTable& table, double degeneracy, double reff) {
  // Coefficients are computed once per column, not once per grid point.
  const SplineCoeffs amplitude = SplineCoefficients(table.k, table.amplitude);
  const SplineCoeffs phase = SplineCoefficients(table.k, table.phase);
  PathTables out;
  // The grid starts at i = 1: k = 0 would divide by zero in chi.
  for (int i = 1; i <= kPathGridPoints; ++i) {
    const double k = PathGridK(i);
    const double a = SplineValue(k, table.k, table.amplitude, amplitude);
    const double phi = SplineValue(k, table.k, table.phase, phase);
    out.k.push_back(k);
    out.amplitude.push_back(a);
    out.phase.push_back(phi);
    out.chi.push_back(degeneracy * a * std::sin(2.0 * k * reff + phi) / (k * reff * reff));
  }
  return out;
}

int FirstNonFinitePoint(const PathTables& tables) {
  for (std::size_t i = 0; i < tables.k.size(); ++i) {
    if (!std::isfinite(tables.amplitude[i]) || !std::isfinite(tables.phase[i]) ||
        !std::isfinite(tables.chi[i])) {
      // The point is returned counting from 1, to match PathGridK, leaving 0 to mean every point
      // is finite.
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::string FormatPathColumn(std::span<const double> y, std::span<const double> k) {
  std::string text;
  // 48 = 23 + 1 + 23 + 1 characters per line.
  text.reserve(k.size() * 48);
  for (std::size_t i = 0; i < k.size(); ++i) {
    text += FormatReal(y[i]);
    text += ' ';
    text += FormatReal(k[i]);
    text += '\n';
  }
  return text;
}

PathFileNames PathOutputNames(const std::string& input_name) {
  // Only the file name part: the four characters dropped are "feff", not
  // the start of "../feff/" or "./".
  const PathParts parts = SplitPath(input_name);
  const std::string name = parts.base + parts.extension;
  // A name of four characters or fewer, such as "feff", leaves rest empty, giving "amp", "pha" and
  // "chi".
  const std::string rest = name.size() > 4 ? name.substr(4) : "";
  return {"amp" + rest, "pha" + rest, "chi" + rest};
}

}  // namespace tivro
