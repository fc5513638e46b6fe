// Reading one scattering-path file written by FEFF (feffNNNN.dat).
//
// The file has a free-text header, a line with a run of 39 hyphens, the
// path line (number of legs, degeneracy N, half path length reff in Å,
// then more values), the path's atom list, the table heading
//   "    k   real[2*phc]   mag[feff]  phase[feff] red factor   lambda ..."
// and one data line per k point: k (Å^-1), real[2*phc], mag[feff],
// phase[feff] (radians), red factor, lambda (mean free path, Å), real[p].
// FEFF 6 and 8 write the header lines as they are; some FEFF 6 builds mark
// each header line with a leading '#', the path line included.
//
// The readers are pure: they print nothing.  A number that cannot be read
// ends the program with error 106 (the file and line named); any other
// unusable content comes back as a one-line refusal message.
#ifndef TIVRO_FEFF_FEFF_PATH_H_
#define TIVRO_FEFF_FEFF_PATH_H_

#include <string>
#include <string_view>
#include <vector>

#include "shared/text_scanner.h"

namespace tivro {

// Text lines are taken up to this many characters; the rest is cut.
constexpr int kFeffLineLength = 255;
// Capacity of the input table, in data lines.
constexpr int kFeffMaxPoints = 100000;
// The separator before the path line, and the table heading.
extern const char* const kFeffSeparator;
extern const char* const kFeffTableHeading;

struct FeffHeader {
  // The lines to show, cut to kFeffLineLength, in file order: the header up
  // to and including the separator, then the lines after the path line up
  // to and including the table heading.  The path line is not among them.
  std::vector<std::string> shown;
  int legs = 0;             // read, not used
  double degeneracy = 0;    // N
  double reff = 0;          // Å, > 0
};

// The input table: k strictly increasing (Å^-1), the total phase
// phi = real[2*phc] + phase[feff] (radians) and the amplitude
// A = mag[feff] * red factor * exp(-2 reff / lambda).
struct FeffTable {
  std::vector<double> k, phase, amplitude;
};

// Reads from the start of `scan` up to and including the table heading.
// `name` is the file's name for messages.  Returns "" or a refusal: no
// separator line, no path line after it, a path length reff <= 0, or no
// table heading.
std::string ReadFeffHeader(TextScanner& scan, const std::string& name, FeffHeader& header);

// Reads the data lines that follow the heading, to the end of the text
// (blank lines at the end are ignored).  Each line gives seven numbers, the
// rest of the line is skipped.  Returns "" or a refusal: no data line, more
// than kFeffMaxPoints, a line with fewer than seven numbers, k not
// increasing strictly.
std::string ReadFeffTable(TextScanner& scan, const std::string& name, double reff,
                          FeffTable& table);

// The path line's first three values, after an optional leading '#'.
// Returns "" or a refusal naming `name` and `line`: fewer than three
// fields, or a field that is not a number (the file is then not a FEFF
// path file: a chi(k) or mu(E) file has its column heading there).
std::string ParsePathLine(std::string_view text, const std::string& name, int line,
                          FeffHeader& header);

}  // namespace tivro

#endif  // TIVRO_FEFF_FEFF_PATH_H_
