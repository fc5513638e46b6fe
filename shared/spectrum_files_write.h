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
// blanks around it (a name of blanks only is never meant).  A name holding
// a control character (an Esc typed at the prompt, a stray escape sequence)
// is refused with a line and asked again, `prompt` printed again first.
std::string ReadFileName(Console& con, std::string_view prompt = "");

// "File written: <name>", the line every writer prints after a file.
std::string WrittenLine(const std::string& name);

// Prints `prompt`, reads a name and writes `text` under it.  A name the file
// system cannot write (no such directory, no permission, a directory) is
// refused with a line saying why and asked again: the computation that made
// the text is not lost for a mistyped path.  Returns the name written.
std::string WriteAskedFile(Console& con, FileSystem& fs, std::string_view prompt,
                           const std::string& text);
// Writes `text` under a name the program chose (or a batch answer gave):
// nobody can type another, so a failure ends the program with the run-time
// error.  Prints WrittenLine.
void WriteNamedFile(Console& con, FileSystem& fs, const std::string& name, const std::string& text);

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
