// Reading a two-column spectrum file ("y x" per line, ordinate first) that
// the user chooses, into a program's spectrum.  See spectrum_files_parse.h
// for how the text is read and which bad input ends the program.
#ifndef TIVRO_SHARED_SPECTRUM_FILES_READ_H_
#define TIVRO_SHARED_SPECTRUM_FILES_READ_H_

#include <span>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "shared/spectrum_files.h"

namespace tivro {

// Lets the user choose a file (ChooseFile, mask "*.*") and reads it whole
// into `s`, at most s.capacity() points, then prints
// "File: <path>    Length: <n>".  Leaving the picker without a choice
// returns false with `s` untouched.  A file longer than the capacity is
// read up to it, with a line saying how many points were kept.
bool ReadSpectrum(Console& con, FileSystem& fs, const SpectrumFileSettings& settings, Spectrum& s);

// What ReadSpectrumChecked read: the name it opened, and the same in upper
// case as the program shows it in its messages.
struct CheckedFile {
  std::string path;
  std::string display_name;
};

// The reader of TIVROEXTRACT and TIVROEDGE.  The name comes from the picker,
// or in batch mode from settings.batch_name.  A name that is no file is
// tried with ".txt", then ".dat" in place of its extension; when none
// exists "... File not found ..." is printed and the name asked again.
// Points are read up to the point limit; a point whose abscissa is not
// above the last kept one is dropped; with settings.comment_lines lines
// starting with '#' are skipped.  TIVROEDGE (show_length) then prints
// "File: <NAME> Length: <n>" outside batch mode.  Outside batch mode the
// reader pauses 300 ms.  A file without points brings the question back.
// Never returns an empty spectrum.  In batch mode nobody can answer again:
// a missing file ends the program with kExitFileNotFound and a file without
// points with kExitBadData.
CheckedFile ReadSpectrumChecked(Console& con, FileSystem& fs, const SpectrumFileSettings& settings,
                                Spectrum& s);

// The points a checked read needs room for.  In batch mode the file is
// known: a file of L lines holds at most L points, and a batch run over
// hundreds of spectra should not clear 1.6 MB for each 600-point one (a
// sixth of an extraction's instructions, callgrind).  Otherwise, or when
// the file cannot be read yet (the reader then says why), the capacity.
int CheckedReadCapacity(FileSystem& fs, const SpectrumFileSettings& settings);

// The one command-line argument of TIVROEXTRACT and TIVROEDGE: the name of
// an existing answer file (batch mode), or text starting with "F" (every
// intermediate curve offered for saving); anything else is no request.
struct AnswerFileArgument {
  bool batch = false;
  bool letter_f = false;
  std::string answer_file;
};
AnswerFileArgument ParseAnswerFileArgument(FileSystem& fs, const std::vector<std::string>& args);

// "File: <path>    Length: <n>", the line the readers end with.
std::string FileLengthLine(const std::string& path, int n);
// The line a reader prints when it stopped at its capacity or point limit
// with data left in the file.
std::string PointsKeptNote(int n, const std::string& path);

// The x-scale check: when some x[i] is not above x[i-1], prints an empty
// line, "Error in x-scale !!! " and " x[  i] < x[i-1]" (points counted from
// 1) and ends the program with kExitBadData.
void CheckAbscissae(Console& con, std::span<const double> x);

}  // namespace tivro

#endif  // TIVRO_SHARED_SPECTRUM_FILES_READ_H_
