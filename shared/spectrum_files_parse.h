// The points of the suite's files, taken from their text (or bytes) once
// the file is read: the two-column spectrum file, "y x" per line, and the
// two forms of the Fourier-transform file.  No console: the readers of
// spectrum_files_read.h and spectrum_files_ft.h report.
//
// Text rules shared by all readers:
//  - a line that holds only blanks is skipped (a trailing empty line is no
//    point); so is a comment line, whose first non-blank character is '#'
//    (the header of files written by other XAFS packages; no data line of
//    the suite's own files starts with '#');
//  - a byte 26 (Ctrl+Z, an end-of-file mark older editors and instrument
//    software append) ends the text;
//  - a token that is not a number ends the program with error 106 naming
//    the file and the line; so does a line that stops before its last
//    wanted number (a lone ordinate without its abscissa);
//  - text after the last wanted number of a line is ignored.
#ifndef TIVRO_SHARED_SPECTRUM_FILES_PARSE_H_
#define TIVRO_SHARED_SPECTRUM_FILES_PARSE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "shared/spectrum_files.h"

namespace tivro {

struct PointReadOptions {
  int limit = 0;                     // points kept at most (capped at the capacity)
  bool comment_lines = true;         // a line whose first non-blank character is '#' is skipped
  bool drop_non_increasing = false;  // a point whose x is not above the last kept x is dropped
};

struct PointReadOutcome {
  int n = 0;             // points kept
  bool stopped = false;  // the limit was reached with data lines left unread
};

// Reads "y x" lines into s (s.n set).  `source` names the text in error
// reports ("file /work/cu.xmu").
PointReadOutcome ReadPointLines(std::string_view text, const std::string& source,
                                const PointReadOptions& options, Spectrum& s);

// Reads the text form of a Fourier-transform file: a header line, then
// "R Re Im modulus" per line (the modulus is checked to be a number and
// discarded).  At most min(limit, capacity) points; ft.n set.
PointReadOutcome ReadFTTextLines(std::string_view text, const std::string& source, int limit,
                                 FTRecord& ft);

// The form of 8-byte little-endian doubles, Re, Im, R per 24-byte record.
enum class BinaryFTStatus { kOk, kBadSize, kNotFinite };
struct BinaryFTOutcome {
  BinaryFTStatus status = BinaryFTStatus::kOk;
  int n = 0;               // points kept (kOk)
  bool stopped = false;    // records left unread at the limit
  std::size_t record = 0;  // kNotFinite: the first bad record, from 1
};
// A file whose size is not a multiple of 24, or that holds a value that is
// not a finite number, is refused and `ft` left as it was.
BinaryFTOutcome ReadFTBinary(std::string_view bytes, int limit, FTRecord& ft);

}  // namespace tivro

#endif  // TIVRO_SHARED_SPECTRUM_FILES_PARSE_H_
