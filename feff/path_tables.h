// A FEFF path's amplitude, phase and chi(k) on the suite's fixed k grid,
// and the three files that carry them.
#ifndef TIVRO_FEFF_PATH_TABLES_H_
#define TIVRO_FEFF_PATH_TABLES_H_

#include <span>
#include <string>
#include <vector>

#include "feff/feff_path.h"

namespace tivro {

// The grid: k_i = i * 0.05 Å^-1 for i = 1..500 (0.05 to 25.0).
constexpr int kPathGridPoints = 500;
constexpr double kPathGridStep = 0.05;

// k_i for i in 1..kPathGridPoints, computed as the product i * 0.05 so that
// no rounding accumulates along the grid (500 * 0.05 is exactly 25.0).
double PathGridK(int i);

// Element i - 1 belongs to k_i.
struct PathTables {
  std::vector<double> k, amplitude, phase, chi;
};

// Puts the table's amplitude and phase on the grid with the interpolating
// spline (beyond the last FEFF k the cubic of the last knot extrapolates)
// and computes chi(k) = N A(k) sin(2 k reff + phi(k)) / (k reff^2).
// Contract: table as ReadFeffTable leaves it (k strictly increasing, at
// least one point), reff > 0.
PathTables ComputePathTables(const FeffTable& table, double degeneracy, double reff);

// The first grid point (from 1) where any of the three tables is not a
// finite number, or 0 when all are.
int FirstNonFinitePoint(const PathTables& tables);

// The two-column file: per point the ordinate, one blank and k, each in
// the 23-character default real layout; one line per point.  y and k have
// equal length.
std::string FormatPathColumn(std::span<const double> y, std::span<const double> k);

// "amp", "pha" and "chi" followed by the file name part of the input (what
// follows its last '/') without its first four characters: feff0012.dat ->
// amp0012.dat, ../feff/feff0003.dat -> amp0003.dat; a file name of four
// characters or fewer gives "amp", "pha", "chi".  The names have no
// directory part: the files go to the working directory.
struct PathFileNames {
  std::string amplitude, phase, chi;
};
PathFileNames PathOutputNames(const std::string& input_name);

}  // namespace tivro

#endif  // TIVRO_FEFF_PATH_TABLES_H_
