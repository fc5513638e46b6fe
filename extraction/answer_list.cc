/*
 * Parses, prints, checks and reads the thirteen-line answer list. ParseAnswerFile keeps at most
 * thirteen lines, each cut to 255 characters and stripped of a trailing carriage return.
 * CheckAnswerList walks the lines in order against kInfo, which gives each line's kind and
 * wording, and stops at the first fault. RealOf, WholeOf and NameOf read single lines after
 * trimming blanks; they ignore whether parsing succeeded, so they belong after a passed check.
 */
#include "extraction/answer_list.h"

#include <sstream>

#include "shared/text_scanner.h"

namespace tivro {
namespace {

// Entry i describes answer line i + 1, in the order of the AnswerLine enum; InfoOf depends on that
// order.
const AnswerLineInfo kInfo[kAnswerLines] = {
    {AnswerKind::kName, "the name of the absorption spectrum file"},
    {AnswerKind::kReal, "E_1, the end of the background region in eV"},
    {AnswerKind::kReal, "E_0, the edge energy in eV"},
    {AnswerKind::kReal, "E_2, the start of the atomic-like range in eV"},
    {AnswerKind::kReal, "E_3, the end of the atomic-like range in eV"},
    {AnswerKind::kWhole, "the power of the 1st-step polynom, a whole number"},
    {AnswerKind::kReal, "K_min in 1/A"},
    {AnswerKind::kReal, "K_max in 1/A"},
    {AnswerKind::kWhole, "the power n of k, a whole number"},
    {AnswerKind::kWhole, "the power of the 2nd-step polynom, a whole number"},
    {AnswerKind::kReal, "the smoothing parameter (0 for none)"},
    {AnswerKind::kWhole, "the final power n of the recorded signal, a whole number"},
    {AnswerKind::kName, "the name of the EXAFS output file"},
};

std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  // Keeps the text between the first and last character that is not a blank, tab or carriage
  // return; "  9000\r" becomes "9000", and an all-blank line becomes empty.
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

// line is 1-based (1..13) and is not range-checked here.
const AnswerLineInfo& InfoOf(int line) { return kInfo[line - 1]; }

AnswerList ParseAnswerFile(const std::string& text) {
  AnswerList list;
  std::istringstream in(text);
  std::string line;
  // Reading stops at thirteen lines even if the file is longer; lines_read counts only the lines
  // kept.
  while (list.lines_read < kAnswerLines && std::getline(in, line)) {
    // Drops the '\r' of a CRLF line end so it never reaches the stored line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kAnswerLineLength) line.resize(kAnswerLineLength);
    list.lines[list.lines_read++] = line;
  }
  return list;
}

std::string AnswerFileText(const AnswerList& list) {
  std::string text;
  // All thirteen entries are written, including empty ones for lines never read, so the text
  // always has thirteen line ends.
  for (const std::string& line : list.lines) text += line + "\n";
  return text;
}

AnswerCheck CheckAnswerList(const AnswerList& list, const std::string& file_name) {
  for (int line = 1; line <= kAnswerLines; ++line) {
    const AnswerLineInfo& info = InfoOf(line);
    const std::string where = file_name + " line " + std::to_string(line);
    if (line > list.lines_read) {
      return {file_name + " has " + std::to_string(list.lines_read) + " lines; an answer file needs " +
              std::to_string(kAnswerLines) + " (line " + std::to_string(line) + ": " + info.holds + ")."};
    }
    const std::string text = Trimmed(list[line]);
    // An empty line is an error for every kind, but name_missing is set only when the empty line
    // is a name line.
    if (text.empty()) return {where + " is empty; it should hold " + info.holds + ".", info.kind == AnswerKind::kName};
    double real = 0;
    int whole = 0;
    if ((info.kind == AnswerKind::kReal && !ParseReal(text, real)) ||
        (info.kind == AnswerKind::kWhole && !ParseInt(text, whole))) {
      // A whole-number line rejects a real such as "2.0"; the accepted forms are exactly those
      // ParseReal and ParseInt take.
      return {where + ": \"" + text + "\" is not a number; it should hold " + info.holds + "."};
    }
  }
  return {};
}

double RealOf(const AnswerList& list, int line) {
  double v = 0;
  ParseReal(Trimmed(list[line]), v);
  return v;
}

std::string NameOf(const AnswerList& list, int line) { return Trimmed(list[line]); }

int WholeOf(const AnswerList& list, int line) {
  int v = 0;
  ParseInt(Trimmed(list[line]), v);
  return v;
}

}  // namespace tivro
