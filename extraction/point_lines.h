// The two-column files TIVROEXTRACT writes itself ("correct.txt",
// "mu_1.txt", "mu0_1.txt"): ordinate, a blank, abscissa, each in the
// suite's 24-character layout with 16 digits after the point
// (" 8.9826100000000006E+003"), the same text FormatReal16 gives.
//
// A batch run writes some 2,500 such numbers; printf's exact conversion
// took two thirds of the run's instructions (callgrind, 612-point Cu
// spectrum), std::to_chars gives the same correctly rounded digits for a
// fraction of that.
#ifndef TIVRO_EXTRACTION_POINT_LINES_H_
#define TIVRO_EXTRACTION_POINT_LINES_H_

#include <span>
#include <string>

namespace tivro {

// Appends `value` in the 24-character layout.
void AppendReal16(std::string& out, double value);

// "y x\n" for every point.  x and y of equal length.
std::string PointLines16(std::span<const double> x, std::span<const double> y);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_POINT_LINES_H_
