/*
 * Reads and writes the Fourier-transform file on top of the parsers of spectrum_files_parse.h.
 * ReadFTFile lets the user pick a file and chooses the text or the 24-byte record reader from its
 * first two characters. It then records the source and prints the length line. A refused binary
 * file returns before `source` or the points are touched. Both writers build the whole text once
 * through FTText (kFTHeader, then one FTPointLine per point), so the asked and the named variant
 * produce identical bytes.
 */
#include "shared/spectrum_files_ft.h"

#include <cmath>

#include "shared/console_dialogue.h"
#include "shared/file_picker.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_parse.h"
#include "shared/spectrum_files_read.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

// Builds the complete text before any file is opened, so a length mismatch stops in
// CheckSameLength before anything is written. The 81 reserved characters per point are one
// FTPointLine: 8 + 3 × (1 + 23) + 1.
std::string FTText(std::span<const double> r, std::span<const double> re, std::span<const double> im) {
  CheckSameLength(r.size(), re.size(), "WriteFTFile");
  CheckSameLength(r.size(), im.size(), "WriteFTFile");
  std::string text = std::string(kFTHeader) + "\n";
  text.reserve(text.size() + r.size() * 81);
  for (std::size_t i = 0; i < r.size(); ++i) text += FTPointLine(r[i], re[i], im[i]);
  return text;
}

// Reads the 8-byte form; false (and a line saying why) when refused.
bool ReadBinaryForm(Console& con, const std::string& path, const std::string& bytes, FTRecord& ft) {
  // ReadFTBinary stores nothing when it refuses a file, so each false return below leaves the
  // caller's record as it was.
  const BinaryFTOutcome read = ReadFTBinary(bytes, ft.capacity(), ft);
  switch (read.status) {
    case BinaryFTStatus::kBadSize:
      con.WriteLine("File " + path + " is no Fourier transform: its " + std::to_string(bytes.size()) +
                    " bytes are not whole records of 24 bytes. Nothing read.");
      return false;
    case BinaryFTStatus::kNotFinite:
      con.WriteLine("File " + path + " is no Fourier transform: record " + std::to_string(read.record) +
                    " holds a value that is not a finite number. Nothing read.");
      return false;
    case BinaryFTStatus::kOk:
      break;
  }
  // A file with more records than ft.capacity() is cut, not refused; the note says only the first
  // n were kept.
  if (read.stopped) con.WriteLine(PointsKeptNote(read.n, path));
  return true;
}

}  // namespace

const char kFTHeader[] = "#Distance       FT_Real_Part         FT_Imaginary_Part          FT_Modulus ";

std::string FTPointLine(double r, double re, double im) {
  // The squares are taken in long double so that, where its exponent range is wider than double's,
  // re = 3e200 and im = 4e200 still give a modulus of 5e200 instead of infinity.
  const long double re2 = static_cast<long double>(re) * re;
  const long double im2 = static_cast<long double>(im) * im;
  const double modulus = static_cast<double>(std::sqrt(re2 + im2));
  return FormatFixed(r, 8, 4) + " " + FormatReal(re) + " " + FormatReal(im) + " " + FormatReal(modulus) + "\n";
}

bool ReadFTFile(Console& con, FileSystem& fs, const SpectrumFileSettings& settings, FTRecord& ft) {
  const PickedFile picked = ChooseFile(con, fs, "*.*", settings.picker);
  if (picked.cancelled) {
    con.WriteLine(KeptDataLine(ft.source, ft.n));
    return false;
  }
  const std::string content = ReadFileOrDie(fs, picked.name);
  // Only the exact prefix "#D" selects text. Any other start goes to the record reader, including
  // '#' followed by another byte. An empty file also goes there: zero records, zero points, and
  // true is returned.
  if (content.starts_with("#D")) {
    // A bad number ends the program inside the parser instead of returning, so reaching the next
    // line means every kept line parsed.
    const PointReadOutcome read = ReadFTTextLines(content, "file " + picked.name, ft.capacity(), ft);
    if (read.stopped) con.WriteLine(PointsKeptNote(read.n, picked.name));
  } else if (!ReadBinaryForm(con, picked.name, content, ft)) {
    return false;
  }
  // Set only after a successful read, so KeptDataLine on a later cancelled pick names the file
  // whose points are actually held.
  ft.source = picked.name;
  con.WriteLine(FileLengthLine(picked.name, ft.n));
  return true;
}

void WriteFTFile(Console& con, FileSystem& fs, std::span<const double> r,
                 std::span<const double> re, std::span<const double> im) {
  const std::string text = FTText(r, re, im);
  // The text is built once before the loop, so each repeat writes the same content under a newly
  // asked name.
  do {
    WriteAskedFile(con, fs, "Input filename for recording:  ", text);
  } while (AskYesNoEcho(con, "Do you want to repeat recording ?(y/n)  "));
}

void WriteFTFileNamed(FileSystem& fs, const std::string& name, std::span<const double> r,
                      std::span<const double> re, std::span<const double> im) {
  WriteFileOrDie(fs, name, FTText(r, re, im));
}

}  // namespace tivro
