/*
 * Reads spectrum files chosen in the picker or named by an answer list, parses them with
 * ReadPointLines, and builds the status lines the FT reader shares. ReadSpectrum is the plain
 * path: one pick, points kept in file order up to the capacity, and false on a cancelled pick.
 * ReadSpectrumChecked loops until it reads a file with at least one point. It adds a default
 * extension and drops non-increasing abscissae. In batch mode it reads the named file and ends the
 * program instead of asking again. CheckAbscissae ends the program on any x-scale that does not
 * rise strictly.
 */
#include "shared/spectrum_files_read.h"

#include <algorithm>

#include <cctype>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/file_picker.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_parse.h"

namespace tivro {
namespace {

// Long enough to see the "File:" line before the next screen replaces it.
constexpr int kShowFileMs = 300;

std::string UpperCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The file `name` stands for: itself, or the same directory and base name
// with ".txt", then ".dat".  Empty when none exists.
std::string WithDefaultExtension(FileSystem& fs, const std::string& name) {
  if (name.empty()) return "";
  if (fs.IsFile(name)) return name;
  // For "cu" when no such file exists, the candidates are "cu.txt" and then "cu.dat"; a name that
  // exists is returned unchanged.
  const PathParts parts = SplitPath(name);
  for (const char* extension : {".txt", ".dat"}) {
    const std::string candidate = parts.directory + parts.base + extension;
    if (fs.IsFile(candidate)) return candidate;
  }
  return "";
}

}  // namespace

// In batch mode the capacity is the batch file's newline count plus one, capped at
// settings.capacity; "a\nb\nc\n" gives 3 + 1 = 4. Outside batch mode, or when Read returns
// non-zero, the full capacity is used.
int CheckedReadCapacity(FileSystem& fs, const SpectrumFileSettings& settings) {
  std::string text;
  if (!settings.batch || fs.Read(settings.batch_name, text) != 0) return settings.capacity;
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  return static_cast<int>(std::min<long>(lines, settings.capacity));
}

// Only the first argument counts. An existing file turns on batch mode with that file as the
// answer file, even if its name starts with 'F'. Otherwise a leading 'F' sets letter_f. No
// arguments leave the defaults.
AnswerFileArgument ParseAnswerFileArgument(FileSystem& fs, const std::vector<std::string>& args) {
  AnswerFileArgument arg;
  if (args.empty()) return arg;
  const std::string& a = args[0];
  if (fs.IsFile(a)) {
    arg.batch = true;
    arg.answer_file = a;
  } else if (!a.empty() && a[0] == 'F') {
    arg.letter_f = true;
  }
  return arg;
}

std::string FileLengthLine(const std::string& path, int n) {
  return "File: " + path + "    Length: " + FormatInt(n);
}

std::string PointsKeptNote(int n, const std::string& path) {
  return "Only the first " + FormatInt(n) + " points of " + path + " were read: the program holds no more.";
}

bool ReadSpectrum(Console& con, FileSystem& fs, const SpectrumFileSettings& settings, Spectrum& s) {
  const PickedFile picked = ChooseFile(con, fs, "*.*", settings.picker);
  if (picked.cancelled) {
    con.WriteLine(KeptDataLine(s.source, s.n));
    return false;
  }
  const std::string text = ReadFileOrDie(fs, picked.name);
  PointReadOptions options;
  // Unlike the checked reader, the limit is the plain capacity, and repeated or backward abscissae
  // are kept in file order.
  options.limit = s.capacity();
  options.comment_lines = settings.comment_lines;
  const PointReadOutcome read = ReadPointLines(text, "file " + picked.name, options, s);
  // Reached only after a full parse, because bad text ends the program, so a failed file never
  // replaces the held name.
  s.source = picked.name;
  if (read.stopped) con.WriteLine(PointsKeptNote(read.n, picked.name));
  con.WriteLine(FileLengthLine(picked.name, read.n));
  return true;
}

CheckedFile ReadSpectrumChecked(Console& con, FileSystem& fs, const SpectrumFileSettings& settings,
                                Spectrum& s) {
  PointReadOptions options;
  options.limit = EffectiveLimit(settings, s.capacity());
  options.comment_lines = settings.comment_lines;
  options.drop_non_increasing = true;
  for (;;) {
    // In batch mode every pass uses the same name, which is why each failure below ends the
    // program instead of looping.
    const std::string name = settings.batch ? settings.batch_name
                                            : ChooseFile(con, fs, "*.*", settings.picker).name;
    const std::string path = WithDefaultExtension(fs, name);
    if (path.empty()) {
      con.WriteLine("... File not found ...");
      if (settings.batch) RuntimeError(kExitFileNotFound, "file not found: " + name);
      continue;
    }
    const PointReadOutcome read = ReadPointLines(ReadFileOrDie(fs, path), "file " + path, options, s);
    s.source = path;
    if (read.stopped) con.WriteLine(PointsKeptNote(read.n, path));
    // The name is kept in upper case for display only: the file system is
    // case-sensitive, so the file itself is opened under its real name.
    CheckedFile file{path, UpperCase(path)};
    // The length line appears only in interactive runs whose settings ask for it.
    if (settings.show_length && !settings.batch) {
      con.WriteLine("File: " + file.display_name + " Length: " + FormatInt(s.n));
    }
    // Only the n kept abscissae are checked, not the whole allocated array.
    CheckAbscissae(con, std::span<const double>(s.x).first(static_cast<std::size_t>(s.n)));
    if (!settings.batch) con.Pause(kShowFileMs);
    // A file with no data lines makes an interactive run ask again; a batch run ends with
    // kExitBadData.
    if (s.n > 0) return file;
    con.WriteLine("... No data points in " + path + " ...");
    if (settings.batch) Terminate(kExitBadData, "no data points in " + path);
  }
}

// Compares each x with the one before it. The first that is not strictly greater ends the program
// after printing the two points counted from 1; with i = 4 it names points 5 and 4.
void CheckAbscissae(Console& con, std::span<const double> x) {
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (x[i] > x[i - 1]) continue;
    con.WriteLine("");
    con.WriteLine("Error in x-scale !!! ");
    // Points are counted from 1 in the message, as in the file.
    con.WriteLine(" x[" + FormatInt(static_cast<long long>(i + 1), 3) + "] < x[" +
                  FormatInt(static_cast<long long>(i)) + "]");
    ExitProgram(kExitBadData);
  }
}

}  // namespace tivro
