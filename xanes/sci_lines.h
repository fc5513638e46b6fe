// The two-column files TIVROEDGE writes: ordinate, a blank, energy, each in
// the suite's default 23-character real layout (" 1.234567890000000E-002"),
// the text FormatReal gives, digit for digit.  A batch run writes some 4,000
// numbers per spectrum: printf's exact conversion took two thirds of the
// run's own instructions (callgrind, 612-point Cu spectrum, 1,000-point
// grid).  Values between 1e-7 and 2^52 are converted by exact 128-bit
// integer arithmetic (about 350 instructions each with the appending),
// others by std::to_chars (about 1,000).
#ifndef TIVRO_XANES_SCI_LINES_H_
#define TIVRO_XANES_SCI_LINES_H_

#include <span>
#include <string>

namespace tivro {

void AppendReal23(std::string& out, double value);

// Every real of the layout is 23 characters long.
inline constexpr std::size_t kReal23Width = 23;

// The abscissae in the layout, one after another without separators: the
// energies of the three result curves are formatted once for all three.
std::string FormatColumn(std::span<const double> x);

// "y x\n" for every point; x and y of equal length.
std::string SciLines(std::span<const double> x, std::span<const double> y);
// The same with the abscissae from FormatColumn (y.size() of them).
std::string SciLines(const std::string& x_column, std::span<const double> y);

}  // namespace tivro

#endif  // TIVRO_XANES_SCI_LINES_H_
