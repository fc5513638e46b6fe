/*
 * Shared pieces of the converter: records are read into a Series through a caller's PointRule,
 * what was left out is counted in ReadStats and reported, output lines are formatted, output names
 * are asked for and results are written. ReadRecords pulls records from a RecordReader, applies
 * the rule and hands each point to AddPoint, which enforces the capacity and finiteness.
 * FinishReading then reports the counts and ends the program when no point was kept. Every name
 * prompt goes through AskUntilSafe, which compares each path derived from a typed name with the
 * input file, both normalised, and refuses a name whose output would be the input.
 */
#include "converter/conversion.h"

#include <cmath>
#include <filesystem>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"

namespace tivro {

// The capacity check comes first, so a full series is reported as full even for a non-finite
// point; a non-finite point returns true because reading may go on. cols must hold at least as
// many values as s has columns.
bool AddPoint(Series& s, double e, const std::vector<double>& cols, ReadStats& stats) {
  if (s.n() >= kConvertCapacity) {
    stats.full = true;
    return false;
  }
  bool finite = std::isfinite(e);
  for (double v : cols) finite = finite && std::isfinite(v);
  if (!finite) {
    ++stats.dropped;
    return true;
  }
  s.e.push_back(e);
  // Each column grows in step with e, so every column keeps the length of e.
  for (std::size_t c = 0; c < s.col.size(); ++c) s.col[c].push_back(cols[c]);
  return true;
}

void ReadRecords(RecordReader& in, int m, RecordErrors errors, const PointRule& rule, Series& s,
                 ReadStats& stats) {
  std::vector<double> values;
  std::vector<double> cols(s.col.size());
  for (;;) {
    // kFatal goes through ReadRecordOrDie, which ends the program on a bad number, so only the
    // caught path is expected to bring kBad here.
    const RecordReader::Outcome out =
        errors == RecordErrors::kFatal ? ReadRecordOrDie(in, m, values) : in.Read(m, values);
    if (out.status == RecordReader::Status::kEnd) return;
    // A cut-short record can only be the last one, so reading stops.
    if (out.status == RecordReader::Status::kIncomplete) {
      ++stats.incomplete;
      return;
    }
    if (out.status == RecordReader::Status::kBad) {
      ++stats.unreadable;
      // The rest of the bad line is skipped, so reading resumes at the next line.
      in.SkipLine();
      continue;
    }
    // Checked before the rule runs, so a record beyond the capacity is neither converted nor
    // counted as dropped.
    if (s.n() >= kConvertCapacity) {
      stats.full = true;
      return;
    }
    double e = 0;
    // e and cols are reset for each record, so a rule that sets only some of them carries nothing
    // over from the previous record.
    std::fill(cols.begin(), cols.end(), 0.0);
    if (!rule(Rec(values), e, cols)) {
      ++stats.dropped;
      continue;
    }
    // The false (full) return of AddPoint needs no handling here: the capacity was checked above
    // for this same record.
    AddPoint(s, e, cols, stats);
  }
}

// One line for each kind of loss, and only when it happened; with nothing left out nothing is
// printed.
void ReportStats(const ConvertJob& job, const ReadStats& stats) {
  if (stats.full) {
    job.con.WriteLine("Only the first " + std::to_string(kConvertCapacity) + " points of " + job.input +
                      " were read: the program holds no more.");
  }
  if (stats.unreadable > 0) {
    job.con.WriteLine(std::to_string(stats.unreadable) + " record(s) of " + job.input +
                      " could not be read and were left out.");
  }
  if (stats.incomplete > 0) {
    job.con.WriteLine("The last record of " + job.input + " is cut short and was left out.");
  }
  if (stats.dropped > 0) {
    job.con.WriteLine(std::to_string(stats.dropped) + " point(s) of " + job.input +
                      " dropped: a zero divisor, or a logarithm of a quotient that is not positive.");
  }
}

bool LogRatio(double a, double b, double& y) {
  // The negated test also refuses a NaN quotient, since NaN > 0 is false. For example, a = -2 and
  // b = 4 give -0.5, which is refused, and a = 0 gives 0, which is refused too.
  if (b == 0 || !(a / b > 0)) return false;
  const double v = std::log(a / b);
  // A quotient that overflowed to infinity passes the test above, and its logarithm is infinite;
  // it is refused here.
  if (!std::isfinite(v)) return false;
  y = v;
  return true;
}

bool Ratio(double a, double b, double& y) {
  if (b == 0) return false;
  const double v = a / b;
  // The quotient can overflow to infinity or be NaN when a is NaN; neither result is stored.
  if (!std::isfinite(v)) return false;
  y = v;
  return true;
}

std::string Glue(const std::string& a, const std::string& b) {
  // A blank goes in only before a leading minus: "1.5" and "-8" give "1.5 -8", while "1.5" and "8"
  // give "1.58".
  return !b.empty() && b[0] == '-' ? a + " " + b : a + b;
}
std::string LineL(double value, double e) { return FormatReal(value) + " " + FormatReal(e) + "\n"; }
std::string LineLA(double value, double e) { return Glue(FormatRealLong(value), FormatReal(e)) + "\n"; }
std::string LineLB(double value, double e) { return Glue(FormatReal(value), FormatReal(e)) + "\n"; }

std::string ColumnTextL(const Series& s, int c) {
  std::string text;
  const std::vector<double>& y = s.col[static_cast<std::size_t>(c)];
  for (int i = 0; i < s.n(); ++i) text += LineL(y[static_cast<std::size_t>(i)], s.e[static_cast<std::size_t>(i)]);
  return text;
}

std::string EminLine(const Series& s) {
  // An empty series shows 0.00 twice; otherwise the first and last energies as read, which are the
  // lowest and highest only when the input is in rising order.
  const double first = s.n() > 0 ? s.e.front() : 0.0;
  const double last = s.n() > 0 ? s.e.back() : 0.0;
  return "Emin= " + FormatFixed(first, 10, 2) + " eV   Emax= " + FormatFixed(last, 10, 2) + " eV.";
}

void PrintS1(const ConvertJob& job, const Series& s) {
  job.con.WriteLine("File: " + job.input + "  Length: " + FormatInt(s.n(), 6));
  job.con.WriteLine(EminLine(s));
}

void PrintS2(const ConvertJob& job, const Series& s) {
  job.con.WriteLine("File: " + job.input + "    Length: " + std::to_string(s.n()));
  job.con.WriteLine("");
}

bool IsInputPath(const ConvertJob& job, const std::string& path) {
  // FullPath makes both paths absolute, and lexically_normal folds "." and "..", so "./a.txt" and
  // "a.txt" compare equal. Links are not resolved.
  const auto norm = [&](const std::string& p) {
    return std::filesystem::path(job.fs.FullPath(p)).lexically_normal().string();
  };
  return norm(path) == norm(job.input);
}

namespace {

// Reads a name line until one is not empty and none of the paths `derive`
// makes of it is the input file.
template <typename Derive>
PathParts AskUntilSafe(const ConvertJob& job, const std::string& prompt, Derive derive) {
  // Every derived path is checked and the last clash is named. When the list of derived paths is
  // empty, as in P5 with a non-numbered input, the first non-empty name is accepted.
  for (;;) {
    job.con.Write(prompt);
    const PathParts typed = SplitPath(ReadNonEmptyLine(job.con));
    std::string clash;
    for (const std::string& path : derive(typed)) {
      if (IsInputPath(job, path)) clash = path;
    }
    if (clash.empty()) return typed;
    job.con.WriteLine(" " + clash + " is the input file: give another name.");
  }
}

// A typed extension is kept, otherwise ".txt" is added: "out" gives "out.txt", while "out.dat"
// stays as it is.
std::string WithDefaultTxt(const PathParts& p) {
  return p.directory + p.base + (p.extension.empty() ? ".txt" : p.extension);
}

std::string AskNameDefaultTxt(const ConvertJob& job, const std::string& prompt) {
  return WithDefaultTxt(
      AskUntilSafe(job, prompt, [](const PathParts& p) { return std::vector<std::string>{WithDefaultTxt(p)}; }));
}

}  // namespace

std::string AskNameP1(const ConvertJob& job) { return AskNameDefaultTxt(job, "Input NAME of file for recording: "); }
std::string AskNameP2(const ConvertJob& job) { return AskNameDefaultTxt(job, "Enter filename for recording: "); }

std::string AskBaseP3(const ConvertJob& job, bool with_note, const std::vector<std::string>& extensions) {
  std::string prompt = "Enter filename without extension for recording: \n";
  if (with_note) prompt += " N.B. Reference signal  will have extension .ref ) \n";
  // The typed extension plays no part: each extension the source adds is appended to directory and
  // base, and each result is checked against the input.
  const PathParts p = AskUntilSafe(job, prompt, [&](const PathParts& t) {
    std::vector<std::string> paths;
    for (const std::string& ext : extensions) paths.push_back(t.directory + t.base + ext);
    return paths;
  });
  return p.directory + p.base;
}

std::string AskNameP4(const ConvertJob& job) {
  const auto derive = [](const PathParts& p) { return std::vector<std::string>{p.directory + p.base + ".txt"}; };
  // The derived path is the answer: "x.dat" typed becomes "x.txt", the typed extension replaced.
  return derive(AskUntilSafe(job, "Enter filename: \n", derive))[0];
}

std::string AskBaseP5(const ConvertJob& job) {
  // The files are base.1, base.2, ...: refuse a base whose numbered file
  // could be the input.
  const PathParts& in = job.parts;
  // A numbered extension has only digits after its first character: ".3" counts, while "." and
  // ".3a" do not. Only then can an output have the input's name, and only the input's own number
  // is checked.
  const bool numbered_input = in.extension.size() > 1 &&
                              in.extension.find_first_not_of("0123456789", 1) == std::string::npos;
  const PathParts p = AskUntilSafe(job, "Enter filename without extension for recording: ", [&](const PathParts& t) {
    std::vector<std::string> paths;
    if (numbered_input) paths.push_back(t.directory + t.base + in.extension);
    return paths;
  });
  return p.directory + p.base;
}

std::string AskNameP6(const ConvertJob& job) {
  const PathParts p = AskUntilSafe(job, "Enter output filename: ", [](const PathParts& t) {
    return std::vector<std::string>{t.directory + t.base + t.extension};
  });
  return p.directory + p.base + p.extension;
}

void WriteOutput(const ConvertJob& job, const std::string& path, const std::string& content, int points) {
  // The confirmation line comes only after WriteFileOrDie.
  WriteFileOrDie(job.fs, path, content);
  job.con.WriteLine("Written: " + path + " (" + std::to_string(points) + " points)");
}

void RefuseNoPoints(const ConvertJob& job) {
  Terminate(kExitBadData, "No points could be read from " + job.input + ": nothing written.");
}

void RefuseMissingMarker(const ConvertJob& job, const std::string& marker) {
  Terminate(kExitBadData, "The line \"" + marker + "\" was not found in " + job.input + ": nothing written.");
}

bool ReadUntilMarker(const ConvertJob& job, RecordReader& in, const std::string& marker, std::size_t cut,
                     bool echo, std::string* found) {
  std::string line;
  // Each line is read cut to `cut`, so a marker lying beyond that length is not found.
  while (in.ReadLine(line, cut)) {
    if (echo) job.con.WriteLine(line);
    if (line.find(marker) != std::string::npos) {
      if (found != nullptr) *found = line;
      return true;
    }
  }
  return false;
}

int AskIntInRange(Console& con, const std::string& prompt, int lo, int hi, const std::string& why) {
  for (;;) {
    // There is no limit on retries: the loop ends only on an answer within lo..hi.
    const int v = AskInt(con, prompt);
    if (v >= lo && v <= hi) return v;
    con.WriteLine(" " + why);
  }
}

void FinishReading(const ConvertJob& job, const Series& s, const ReadStats& stats) {
  ReportStats(job, stats);
  // RefuseNoPoints does not return, so a caller past FinishReading has at least one point.
  if (s.n() == 0) RefuseNoPoints(job);
}

void ReadTitleLines(const ConvertJob& job, RecordReader& in, int k, std::size_t cut, bool echo) {
  std::string line;
  // Stops early when the input ends; k <= 0 reads nothing.
  for (int i = 0; i < k && in.ReadLine(line, cut); ++i) {
    if (echo) job.con.WriteLine(line);
  }
}

}  // namespace tivro
