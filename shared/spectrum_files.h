// The spectrum every program works on, the Fourier transform record, and
// the per-program settings of the readers and writers that move them
// through files (spectrum_files_read.h, spectrum_files_write.h,
// spectrum_files_ft.h).
//
// Storage is 0-based: point i of a file (counted from 1) is element i - 1.
// The arrays are allocated once at their program's capacity and never grow:
// a reader stops at the capacity instead of writing past it.
#ifndef TIVRO_SHARED_SPECTRUM_FILES_H_
#define TIVRO_SHARED_SPECTRUM_FILES_H_

#include <string>
#include <vector>

#include "shared/file_picker.h"

namespace tivro {

// Points one array of each program holds.
constexpr int kCapacityFourier = 100010;
constexpr int kCapacityShell = 10010;
constexpr int kCapacityExtract = 100000;
constexpr int kCapacityEdge = 100000;
constexpr int kCapacityPath = 100000;
constexpr int kCapacityDist = 10000;
constexpr int kCapacityGraph = 100000;  // per memory slot
constexpr int kCapacityConvert = 100000;
// Points ReadSpectrumChecked keeps at most (a few below the capacity, room
// the extraction and XANES steps use for extra points at the ends).
constexpr int kPointLimitExtract = 99995;
constexpr int kPointLimitEdge = 99997;

// A curve: n valid points (x[i], y[i]), i = 0..n-1, with x the abscissa
// (eV, 1/Angstrom, Angstrom, ...) and y the ordinate.
struct Spectrum {
  explicit Spectrum(int capacity = 0);
  int capacity() const { return static_cast<int>(x.size()); }

  int n = 0;
  std::vector<double> x;
  std::vector<double> y;
  std::string source;  // the file the points were read from ("" if none)
};

// A Fourier transform: n points of distance R (Angstrom) with the real and
// imaginary parts; the modulus is computed when needed.
struct FTRecord {
  explicit FTRecord(int capacity = 0);
  int capacity() const { return static_cast<int>(R.size()); }

  int n = 0;
  std::vector<double> R;
  std::vector<double> Re;
  std::vector<double> Im;
  std::string source;  // the file the points were read from ("" if none)
};

// The line a reader prints when its file picker is left without a choice:
// what the program still holds, so that nobody works on the 10 K data
// believing they are the 150 K data.  "" names no file (nothing read yet).
std::string KeptDataLine(const std::string& source, int n);

// The programs whose settings differ.
enum class FileProgram { kFourier, kShell, kExtract, kEdge, kPath, kDist, kGraph, kConvert };

// How WriteSpectrumSci behaves.
enum class SciWriterForm {
  kPlain,    // 23-character numbers, to the given name, no questions
  kExtract,  // 24-character numbers; title, name typed, repeat question
};

// What differs between programs.  A program builds one at start-up
// (FileSettingsFor) and passes it along; batch mode and its file name are
// set by the program as its answer list is read.
struct SpectrumFileSettings {
  int capacity = kCapacityFourier;   // points of the program's arrays
  int point_limit = 0;               // ReadSpectrumChecked: 0 = capacity
  bool comment_lines = true;         // lines starting with '#' (after blanks) are skipped
  bool show_length = false;          // ReadSpectrumChecked prints the length
  bool batch = false;                // answers come from an answer list
  std::string batch_name;            // the file ReadSpectrumChecked reads then
  SciWriterForm sci_form = SciWriterForm::kPlain;
  PickerSettings picker;
};

SpectrumFileSettings FileSettingsFor(FileProgram program);

// The number of points a checked read keeps at most: the point limit, never
// more than `capacity` (the arrays actually allocated).
int EffectiveLimit(const SpectrumFileSettings& settings, int capacity);

}  // namespace tivro

#endif  // TIVRO_SHARED_SPECTRUM_FILES_H_
