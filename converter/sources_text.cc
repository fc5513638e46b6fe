// Sources 0 to 7: the arbitrary column file and the Frascati, Orsay and
// GILDA files, whose headers are short text and whose records are a few
// numbers a line.
#include <cmath>

#include "converter/lure.h"
#include "converter/pwa.h"
#include "converter/sources.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

// The widest record source 0 accepts: more columns than any beamline file
// has, few enough that a typo is not taken for a layout.
constexpr int kMaxArbitraryColumns = 1000;

struct ArbitraryLayout {
  int mode = 0;  // 0 ln(I0/I), 1 I/I0, 2 the ordinate itself
  // Column numbers are 1-based; b is set only in modes 0 and 1.
  int columns = 0, energy = 0, a = 0, b = 0;
};

ArbitraryLayout AskArbitraryLayout(Console& con) {
  ArbitraryLayout l;
  con.WriteLine("Enter:");
  con.WriteLine(" 0 for absorption Ln(I0/I)");
  con.WriteLine(" 1 for fluorescence I/I0");
  con.WriteLine(" 2 for absorption coefficient");
  // The prompt is empty because the menu lines above serve as the question.
  l.mode = AskIntInRange(con, "", 0, 2, "The mode is 0, 1 or 2.");
  l.columns = AskIntInRange(con, "Enter number of columns: ", 1, kMaxArbitraryColumns,
                            "The number of columns is 1 to " + std::to_string(kMaxArbitraryColumns) + ".");
  // Every column number is bounded by the count just read; for example, 4 columns allow 1..4.
  const std::string why = "A column number is 1 to " + std::to_string(l.columns) + ".";
  l.energy = AskIntInRange(con, "Enter number of the column with energy: ", 1, l.columns, why);
  // Mode 2 needs one ordinate column; modes 0 and 1 need I0 and I, with a holding the I0 column.
  if (l.mode == 2) {
    l.a = AskIntInRange(con, "Enter number of the column for absorption coefficient: ", 1, l.columns, why);
  } else {
    l.a = AskIntInRange(con, "Enter number of the column with I0: ", 1, l.columns, why);
    l.b = AskIntInRange(con, "Enter number of the column with I: ", 1, l.columns, why);
  }
  return l;
}

void WriteSingle(const ConvertJob& job, const std::string& path, const Series& s) {
  WriteOutput(job, path, ColumnTextL(s, 0), s.n());
}

}  // namespace

void ConvertArbitrary(const ConvertJob& job) {
  Console& con = job.con;
  RecordReader in(job.text, job.input);
  con.WriteLine("");
  const int skip = AskInt(con, "Enter number of lines to skip: ");
  con.WriteLine("");
  con.WriteLine("These lines are skiped: ");
  ReadTitleLines(job, in, skip, kShortLine, true);
  con.WriteLine("");
  const ArbitraryLayout l = AskArbitraryLayout(con);
  Series s(1);
  ReadStats stats;
  ReadRecords(in, l.columns, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                // With energy 1, I0 2 and I 3, the record "8979 100 40 ..." gives e = 8979 and, in
                // mode 0, y = ln(100/40).
                e = r(l.energy);
                if (l.mode == 0) return LogRatio(r(l.a), r(l.b), y[0]);
                if (l.mode == 1) return Ratio(r(l.b), r(l.a), y[0]);
                y[0] = r(l.a);
                return true;
              },
              s, stats);
  FinishReading(job, s, stats);
  PrintS1(job, s);
  WriteSingle(job, AskNameP1(job), s);
}

void ConvertPwa(const ConvertJob& job, int source) {
  Console& con = job.con;
  for (const std::string& line : CrystalTableLines()) con.WriteLine(line);
  double two_d = 0;
  // The question is repeated until the answer is above zero.
  for (;;) {
    two_d = AskReal(con, "Enter parameter 2d:");
    if (two_d > 0) break;
    con.WriteLine(" 2d is the crystal's spacing in A: a positive number.");
  }
  const PwaData d = ReadPwaData(job.text, source, two_d);
  // Without the start line no data can be read, and the input is refused.
  if (!d.start_found) RefuseMissingMarker(job, std::string(kPwaStart));
  if (d.skipped > 0) {
    con.WriteLine(std::to_string(d.skipped) + " line(s) of " + job.input +
                  " are not \"angle,I0,I\" giving a positive energy and were skipped.");
  }
  FinishReading(job, d.s, d.stats);
  // EdgePoint's result is used 1-based: j - 1 indexes the energy, and j itself is printed.
  const int j = EdgePoint(d.s.col[0]);
  con.WriteLine("File: " + job.input + "  Length: " + FormatInt(d.s.n(), 6));
  con.WriteLine(EdgeLine(d.s.e[static_cast<std::size_t>(j - 1)], j));
  con.WriteLine(EminLine(d.s));
  WriteSingle(job, AskNameP2(job), d.s);
}

void ConvertPuls(const ConvertJob& job) {
  Console& con = job.con;
  RecordReader in(job.text, job.input);
  con.WriteLine("");
  std::string mode_line;
  if (!ReadUntilMarker(job, in, "Fluorescence/Absorption:", kShortLine, true, &mode_line)) {
    RefuseMissingMarker(job, "Fluorescence/Absorption:");
  }
  // The mode comes from the marker line: " A" anywhere in it means absorption, otherwise
  // fluorescence.
  const bool absorption = mode_line.find(" A") != std::string::npos;
  if (!ReadUntilMarker(job, in, "ENERGY", kShortLine, true)) RefuseMissingMarker(job, "ENERGY");
  // #2 is the second detector (the transmitted beam I in absorption, the
  // fluorescence counts in fluorescence), #3 the incident beam I0 in both
  // modes: absorption is ln(I0/I) = ln(#3/#2), fluorescence I_f/I0 = #2/#3.
  Series s(1);
  ReadStats stats;
  ReadRecords(in, 3, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                e = r(1);
                return absorption ? LogRatio(r(3), r(2), y[0]) : Ratio(r(2), r(3), y[0]);
              },
              s, stats);
  FinishReading(job, s, stats);
  con.WriteLine(EminLine(s));
  WriteSingle(job, AskNameP2(job), s);
}

void ConvertLure(const ConvertJob& job, int source) {
  Console& con = job.con;
  RecordReader in(job.text, job.input);
  con.WriteLine("");
  const int k = AskInt(con, " Enter number of lines to omit (\"title lines\"): ");
  ReadTitleLines(job, in, k, kShortLine, true);
  Series s(1);
  ReadStats stats;
  ReadRecords(in, 3, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                e = r(1);
                // Source 4 gives ln(#2/#3) and source 5 gives #3/#2, so #2 is the divisor in both.
                return source == 4 ? LogRatio(r(2), r(3), y[0]) : Ratio(r(3), r(2), y[0]);
              },
              s, stats);
  FinishReading(job, s, stats);
  PrintS1(job, s);
  const std::string path = AskNameP2(job);
  // The merge may leave out points whose energy does not rise above one already written, so the
  // written line count comes from the merge, not from s.
  const LureMerge m = MergeLure(s);
  if (m.left_out > 0) {
    con.WriteLine(std::to_string(m.left_out) + " point(s) at or below an energy already written were left out.");
  }
  WriteOutput(job, path, m.text, m.lines);
}

void ConvertGilda(const ConvertJob& job, int source) {
  RecordReader in(job.text, job.input);
  job.con.WriteLine("");
  Series s(1);
  ReadStats stats;
  ReadRecords(in, 4, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                e = r(1);
                // Source 6 gives ln(#2/#3); source 7 divides #4 by #2, so #2 serves as I0 in both.
                return source == 6 ? LogRatio(r(2), r(3), y[0]) : Ratio(r(4), r(2), y[0]);
              },
              s, stats);
  FinishReading(job, s, stats);
  PrintS1(job, s);
  WriteSingle(job, AskNameP2(job), s);
}

}  // namespace tivro
