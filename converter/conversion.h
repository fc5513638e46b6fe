// What every source of TIVROCONVERT shares: the point arrays, the reading
// of records into points, the console summaries, the output layouts, the
// name prompts and the writing of the output files.
//
// Nothing is written before the whole input has been read and checked: a
// file that ends the program half-way (a word where a number belongs, a
// marker line that never comes) leaves no output file behind.
#ifndef TIVRO_CONVERTER_CONVERSION_H_
#define TIVRO_CONVERTER_CONVERSION_H_

#include <functional>
#include <string>
#include <vector>

#include "converter/record_reader.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tivro {

// Points a conversion holds at most.
constexpr int kConvertCapacity = 100000;
// Text lines are cut at these lengths where they are printed or tested:
// sources 0 to 5, and the others.
constexpr std::size_t kShortLine = 80;
constexpr std::size_t kLongLine = 255;

// One run of a source: the console, the files, the input as chosen and its
// whole text.
struct ConvertJob {
  Console& con;
  FileSystem& fs;
  std::string input;  // the name as chosen, printed in the summaries
  PathParts parts;    // its directory, name and extension
  std::string text;   // the input's content
};

// Energies (eV) and up to a few ordinate columns of the same length.
struct Series {
  explicit Series(int columns) : col(static_cast<std::size_t>(columns)) {}
  int n() const { return static_cast<int>(e.size()); }
  std::vector<double> e;
  std::vector<std::vector<double>> col;
};

// The numbers of one record, #1 first: rec(1), rec(2), ...
class Rec {
 public:
  explicit Rec(const std::vector<double>& v) : v_(v) {}
  double operator()(int k) const { return v_[static_cast<std::size_t>(k - 1)]; }

 private:
  const std::vector<double>& v_;
};

// Makes a point of a record: sets the energy and the columns, or returns
// false to drop the point (a zero divisor, a logarithm of a quotient <= 0).
using PointRule = std::function<bool(const Rec& rec, double& e, std::vector<double>& cols)>;

// What reading left out, for the lines that say so.
struct ReadStats {
  int dropped = 0;     // points without a finite ordinate
  int unreadable = 0;  // records with a word where a number belongs (caught)
  int incomplete = 0;  // a last record the file cut short
  bool full = false;   // the capacity was reached before the end
};

enum class RecordErrors { kFatal, kCaught };

// Reads records of m numbers to the end of the input (or the capacity),
// adding a point per record through `rule`.  kFatal: a bad number ends the
// program with error 106; kCaught: the record is left out and reading goes
// on at the next line.  A point whose values are not all finite is dropped.
void ReadRecords(RecordReader& in, int m, RecordErrors errors, const PointRule& rule, Series& s,
                 ReadStats& stats);
// Adds a point unless `cols` or `e` is not finite (counted as dropped) or
// the series is full.  Returns false when full.
bool AddPoint(Series& s, double e, const std::vector<double>& cols, ReadStats& stats);
// One line for each thing left out.
void ReportStats(const ConvertJob& job, const ReadStats& stats);

// y = ln(a/b) and y = a/b, false when the result is not a finite number
// (b = 0, or a/b <= 0 under the logarithm).
bool LogRatio(double a, double b, double& y);
bool Ratio(double a, double b, double& y);

// Output lines.  L: value and energy in the default layout with a blank
// between; LA: the value in the long layout glued to the energy; LB: the
// value in the default layout glued to the energy.  A glued field that
// starts with a minus sign gets a blank before it, so that the columns can
// always be split.
std::string Glue(const std::string& a, const std::string& b);
std::string LineL(double value, double e);
std::string LineLA(double value, double e);
std::string LineLB(double value, double e);
// Points 1..n of column c in layout L.
std::string ColumnTextL(const Series& s, int c);

// Summaries.  S1: "File: ..  Length: ..", then the Emin/Emax line;
// S2: "File: ..    Length: n" and an empty line; S3: the Emin/Emax line.
std::string EminLine(const Series& s);
void PrintS1(const ConvertJob& job, const Series& s);
void PrintS2(const ConvertJob& job, const Series& s);

// Whether `path` names the input file.
bool IsInputPath(const ConvertJob& job, const std::string& path);

// Name prompts.  Each reads lines until one is not empty, and asks again,
// with a line saying why, when a name it derives is the input file's.
// P1 / P2: the name, ".txt" when typed without extension.
std::string AskNameP1(const ConvertJob& job);
std::string AskNameP2(const ConvertJob& job);
// P3 (with the note on the reference signal) and P3n: directory + name,
// the typed extension dropped; `extensions` are those the source adds.
std::string AskBaseP3(const ConvertJob& job, bool with_note, const std::vector<std::string>& extensions);
// P4: directory + name + ".txt".
std::string AskNameP4(const ConvertJob& job);
// P5: directory + name, the typed extension dropped; the files are
// base.1, base.2, ...
std::string AskBaseP5(const ConvertJob& job);
// P6: the name as typed.
std::string AskNameP6(const ConvertJob& job);

// Writes an output file whole and says so on one line.
void WriteOutput(const ConvertJob& job, const std::string& path, const std::string& content, int points);

// The endings of a conversion that cannot go on; nothing has been written.
[[noreturn]] void RefuseNoPoints(const ConvertJob& job);
[[noreturn]] void RefuseMissingMarker(const ConvertJob& job, const std::string& marker);

// Reads lines until one contains `marker`, printing each (cut to `cut`)
// when `echo`, the marker line included.  False when the input ends first.
// The marker line is left in `found` when given.
bool ReadUntilMarker(const ConvertJob& job, RecordReader& in, const std::string& marker, std::size_t cut,
                     bool echo, std::string* found = nullptr);
// Asks `prompt` for a whole number until it lies in lo..hi, saying `why`
// on a line of its own after each refusal.
int AskIntInRange(Console& con, const std::string& prompt, int lo, int hi, const std::string& why);
// The end of reading: the lines on what was left out, and the refusal of
// an input that gave no point.
void FinishReading(const ConvertJob& job, const Series& s, const ReadStats& stats);
// Reads k lines (none when k <= 0), printing each when `echo`.
void ReadTitleLines(const ConvertJob& job, RecordReader& in, int k, std::size_t cut, bool echo);

}  // namespace tivro

#endif  // TIVRO_CONVERTER_CONVERSION_H_
