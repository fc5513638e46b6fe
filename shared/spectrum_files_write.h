// Writing curves as two-column spectrum files, one point per line, the
// ordinate first:
//   fixed layout:      y in 11.6, a blank, x in 8.4
//                      ("  -0.012300   2.0500" for x = 2.05, y = -0.0123)
//   scientific layout: y, a blank, x, each in the default 23-character real
//                      layout (TIVROEXTRACT: the 24-character one).
// Lines end in "\n".  The writers take the points to write as spans
// (callers pass std::span(s.x).subspan(first, count) for a part); x and y
// must be equally long, otherwise the program ends with kExitDomain.  A
// file that cannot be created ends the program with the run-time error.
#ifndef TIVRO_SHARED_SPECTRUM_FILES_WRITE_H_
#define TIVRO_SHARED_SPECTRUM_FILES_WRITE_H_

#include <span>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "shared/spectrum_files.h"

namespace tivro {

// One line of each layout, with its line end.
std::string FixedPointLine(double x, double y);
std::string SciPointLine(double x, double y, SciWriterForm form);

// Reads lines until one holds more than blanks; returns it without the
// blanks around it (a name of blanks only is never meant).
std::string ReadFileName(Console& con);

// Fixed layout.  With a `default_name` the file is written silently.
// Without, "Enter filename:  " is asked, the file written, and
// "Do you want to repeat recording ?(y/n)  " offers to write the same
// points under another name.
void WriteSpectrum(Console& con, FileSystem& fs, std::span<const double> x,
                   std::span<const double> y, const std::string& default_name);

// Scientific layout.  kPlain: to `file_name`, silently.  kExtract: prints
// `title` (when not empty) on a line, reads the name from the keyboard
// without a prompt of its own (in batch mode uses `file_name`), writes,
// then asks "Do you want to repeat recording ?(y/n) " (in batch mode the
// answer is N without waiting) and on Y starts again from the title.
void WriteSpectrumSci(Console& con, FileSystem& fs, const SpectrumFileSettings& settings,
                      std::span<const double> x, std::span<const double> y,
                      const std::string& file_name, const std::string& title = "");

// Ends the program (kExitDomain) when the arrays of one curve differ in length.
void CheckSameLength(std::size_t a, std::size_t b, const char* routine);

}  // namespace tivro

#endif  // TIVRO_SHARED_SPECTRUM_FILES_WRITE_H_
