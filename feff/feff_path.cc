/*
 * Reads a FEFF path file through one TextScanner in two calls that the caller makes in order.
 * ReadFeffHeader collects the lines up to the separator, parses the path line with ParsePathLine,
 * checks reff, then collects the lines up to the table heading. ReadFeffTable continues from where
 * the scanner stopped and turns each data line into k, total phase and damped amplitude. Each
 * reader resets its output first and returns "" or a one-line refusal naming the file. Every kept
 * line is cut to kFeffLineLength before a mark is searched, so a mark that starts past that column
 * is never found.
 */
#include "feff/feff_path.h"

#include <algorithm>
#include <cmath>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/number_format.h"

namespace tivro {

const char* const kFeffSeparator = "---------------------------------------";
const char* const kFeffTableHeading = "k   real[2*phc]   mag[feff]  phase[feff]";

namespace {

// All seven columns must be present, so a line with six numbers is refused, although real[p]
// (v[6]) feeds nothing.
constexpr int kDataColumns = 7;

std::string Cut(const std::string& line) { return line.substr(0, kFeffLineLength); }

// Reads lines into `shown` (cut) up to and including the first that
// contains `mark`; false when the text ends first.
bool ShowLinesThrough(TextScanner& scan, std::string_view mark, std::vector<std::string>& shown) {
  std::string line;
  while (scan.ReadLine(line)) {
    shown.push_back(Cut(line));
    // The mark is sought in the cut line: 230 blanks followed by 79 hyphens keeps only 25 hyphens,
    // so no separator is seen.
    if (shown.back().find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::string ParsePathLine(std::string_view text, const std::string& name, int line,
                          FeffHeader& header) {
  const std::string where = name + ", line " + std::to_string(line);
  const std::size_t first = text.find_first_not_of(" \t");
  // Only one leading '#' is dropped, so that path lines marked the way some FEFF 6 builds write
  // them still parse.
  if (first != std::string_view::npos && text[first] == '#') text.remove_prefix(first + 1);
  static constexpr const char* kField[] = {"the number of legs", "the degeneracy", "reff"};
  std::size_t pos = 0;
  for (int field = 0; field < 3; ++field) {
    const std::size_t start = text.find_first_not_of(" \t\r", pos);
    if (start == std::string_view::npos) {
      return where + ": the path line lacks the number of legs, the degeneracy and reff";
    }
    // When a token runs to the end of the text, pos is clamped to text.size(). The next search
    // then returns npos, so "  2  6.000" gets the "lacks" refusal for its missing reff.
    pos = std::min(text.find_first_of(" \t\r", start), text.size());
    const std::string_view token = text.substr(start, pos - start);
    // A false parse result is turned into a refusal below, not into an exit.
    const bool ok = field == 0   ? ParseInt(token, header.legs)
                    : field == 1 ? ParseReal(token, header.degeneracy)
                                 : ParseReal(token, header.reff);
    // A word here is the mark of another kind of file: the column heading
    // of a chi(k) or mu(E) file written by another package follows its
    // dashed line where FEFF writes the path line.
    if (!ok) {
      // The token is cut to 40 characters so a long heading cannot flood the message.
      return where + ": \"" + std::string(token.substr(0, 40)) + "\" stands where " + kField[field] +
             " should: not a FEFF path file";
    }
  }
  return "";
}

std::string ReadFeffHeader(TextScanner& scan, const std::string& name, FeffHeader& header) {
  // The header is cleared so a refused read leaves no values from an earlier call.
  header = FeffHeader{};
  if (!ShowLinesThrough(scan, kFeffSeparator, header.shown)) {
    return name + ": no line of 39 hyphens, so no path line: not a FEFF path file";
  }
  const int path_line = scan.line();
  std::string line;
  if (!scan.ReadLine(line)) {
    return name + ", line " + std::to_string(path_line) +
           ": the path line lacks the number of legs, the degeneracy and reff";
  }
  // The path line is parsed but never pushed to shown.
  if (std::string refusal = ParsePathLine(line, name, path_line, header); !refusal.empty()) {
    return refusal;
  }
  // reff divides chi(k); FEFF paths are always longer than 0.
  if (!(header.reff > 0)) {
    return name + ", line " + std::to_string(path_line) + ": the path length reff =" +
           FormatReal(header.reff) + " is not positive";
  }
  // The heading must appear exactly: a version one blank short is not found.
  if (!ShowLinesThrough(scan, kFeffTableHeading, header.shown)) {
    return name + ": no table heading \"" + kFeffTableHeading + "\"";
  }
  return "";
}

std::string ReadFeffTable(TextScanner& scan, const std::string& name, double reff,
                          FeffTable& table) {
  table = FeffTable{};
  while (!scan.AtEndAfterBlanks()) {
    // Blank lines are skipped first so that `where` names the data line itself.
    scan.SkipBlanks();
    const std::string where = name + ", line " + std::to_string(scan.line());
    // This is checked before reading, so exactly kFeffMaxPoints lines pass and the next is refused
    // under its own line number.
    if (static_cast<int>(table.k.size()) == kFeffMaxPoints) {
      return where + ": more than " + std::to_string(kFeffMaxPoints) +
             " data lines, the capacity of the table";
    }
    // k, real[2*phc], mag[feff], phase[feff], red factor, lambda, real[p]
    double v[kDataColumns];
    for (double& value : v) {
      if (!scan.ReadReal(value)) {
        return where + ": the file ends inside a data line (7 numbers wanted)";
      }
    }
    // Anything after the seventh number is dropped, so extra columns cannot shift into the next
    // line.
    scan.SkipLine();
    // A repeated k is refused as well as a decreasing one.
    if (!table.k.empty() && !(v[0] > table.k.back())) {
      return where + ": k =" + FormatReal(v[0]) + " does not increase";
    }
    table.k.push_back(v[0]);
    // Second fixture line: 3.5127 + -6.1250 = -2.6123 rad.
    table.phase.push_back(v[1] + v[3]);
    // Third fixture line: 0.12819 * 0.9885 * exp(-2 * 2.4917 / 15.9) ≈ 0.12672 * 0.7309 ≈ 0.0926.
    // A huge lambda leaves exp at 1.
    table.amplitude.push_back(v[2] * v[4] * std::exp(-2.0 * reff / v[5]));
  }
  // A heading followed only by blank lines still gives no table.
  if (table.k.empty()) return name + ": no data lines after the table heading";
  return "";
}

}  // namespace tivro
