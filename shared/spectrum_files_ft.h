// The Fourier-transform file.
//
// Text form (written and read): the header line kFTHeader, then per point
// R in 8.4, a blank, Re, a blank, Im, a blank, sqrt(Re^2 + Im^2), the last
// three in the default 23-character real layout.  The distance comes first
// here, unlike in spectrum files.
//
// 8-byte form (read only): no header, 24-byte records of three
// little-endian IEEE doubles Re, Im, R.  A file is read in this form
// whenever its first two characters are not "#D".
#ifndef TIVRO_SHARED_SPECTRUM_FILES_FT_H_
#define TIVRO_SHARED_SPECTRUM_FILES_FT_H_

#include <span>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "shared/spectrum_files.h"

namespace tivro {

// The header line, 75 characters with its final blank (no line end).
extern const char kFTHeader[];

// One point line with its line end; the modulus is computed in extended
// precision.
std::string FTPointLine(double r, double re, double im);

// Lets the user choose a file (ChooseFile, mask "*.*"), reads it in the
// form its first two characters tell, at most ft.capacity() points, and
// prints "File: <path>    Length: <n>".  Returns false with `ft` untouched
// when the picker is left without a choice, or when an 8-byte file is
// refused (size not a multiple of 24, or a value that is not a finite
// number) after a line saying so.  Text that is not numbers ends the
// program with error 106.
bool ReadFTFile(Console& con, FileSystem& fs, const SpectrumFileSettings& settings, FTRecord& ft);

// Asks "Input filename for recording:  ", writes the text form, and offers
// "Do you want to repeat recording ?(y/n)  ".  r, re, im equally long.
void WriteFTFile(Console& con, FileSystem& fs, std::span<const double> r,
                 std::span<const double> re, std::span<const double> im);

// The same content to `name`, without any question (TIVROSHELL's
// "ft_exp.txt" and "ft_calc.txt").
void WriteFTFileNamed(FileSystem& fs, const std::string& name, std::span<const double> r,
                      std::span<const double> re, std::span<const double> im);

}  // namespace tivro

#endif  // TIVRO_SHARED_SPECTRUM_FILES_FT_H_
