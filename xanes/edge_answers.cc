/*
 * Holds and checks an answer file for the edge program, one answer per line. ParseEdgeAnswers
 * splits text into lines. CheckEdgeAnswers then walks them against kInfo, which gives each 1-based
 * line its kind and a description for messages, and it stops at the first problem. Lines starting
 * with '?' are passed over by the check. EdgeRealOf, EdgeWholeOf and EdgeNameOf each read one
 * trimmed line, and EdgeAnswersText writes the lines back.
 */
#include "xanes/edge_answers.h"

#include <sstream>

#include "shared/text_scanner.h"

namespace tivro {
namespace {

// Entry n-1 describes line n, as EdgeInfoOf reads it, so the order here is the line order of the
// file.
const EdgeLineInfo kInfo[kEdgeAnswerLines] = {
    {EdgeAnswerKind::kName, "the name of the absorption spectrum file"},
    {EdgeAnswerKind::kReal, "E_1, the end of the background region in eV"},
    {EdgeAnswerKind::kReal, "E_0, the edge energy in eV"},
    {EdgeAnswerKind::kReal, "E_2, the start of the atomic contribution in eV"},
    {EdgeAnswerKind::kWhole, "the power of the Mu_0 polynom, a whole number 0..15"},
    {EdgeAnswerKind::kReal, "E_min of the XANES range in eV"},
    {EdgeAnswerKind::kReal, "E_max of the XANES range in eV"},
    {EdgeAnswerKind::kWhole, "the number of points in XANES, a whole number"},
    {EdgeAnswerKind::kName, "the name of the XANES file"},
    {EdgeAnswerKind::kName, "the name of the first-derivative file"},
    {EdgeAnswerKind::kName, "the name of the second-derivative file"},
};

std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  // Blanks, tabs and carriage returns are removed from both ends, so "  1.5\t" gives "1.5".
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

// line counts from 1.
const EdgeLineInfo& EdgeInfoOf(int line) { return kInfo[line - 1]; }

EdgeAnswers ParseEdgeAnswers(const std::string& text) {
  EdgeAnswers list;
  std::istringstream in(text);
  std::string line;
  // Lines past kEdgeAnswerLines are never read, so lines_read stops there.
  while (list.lines_read < kEdgeAnswerLines && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Overlong lines are cut to kEdgeAnswerLineLength characters.
    if (line.size() > kEdgeAnswerLineLength) line.resize(kEdgeAnswerLineLength);
    list.lines[list.lines_read++] = line;
  }
  return list;
}

std::string EdgeAnswersText(const EdgeAnswers& list) {
  std::string text;
  // Every entry of list.lines is written with its own line end, whether it was read or not.
  for (const std::string& line : list.lines) text += line + "\n";
  return text;
}

bool AskedAtKeyboard(const EdgeAnswers& list, int line) {
  // The '?' must be the very first character; a '?' after blanks is not taken as a keyboard mark.
  return !list[line].empty() && list[line][0] == '?';
}

EdgeAnswerCheck CheckEdgeAnswers(const EdgeAnswers& list, const std::string& file_name) {
  for (int line = 1; line <= kEdgeAnswerLines; ++line) {
    const EdgeLineInfo& info = EdgeInfoOf(line);
    const std::string where = file_name + " line " + std::to_string(line);
    // A short file is reported at its first missing line, naming what that line should hold.
    if (line > list.lines_read) {
      return {file_name + " has " + std::to_string(list.lines_read) + " lines; an answer file needs " +
                  std::to_string(kEdgeAnswerLines) + " (line " + std::to_string(line) + ": " + info.holds + ").",
              true};
    }
    if (AskedAtKeyboard(list, line)) continue;
    const std::string text = Trimmed(list[line]);
    // For an empty line, the second value is true only when the line holds a name.
    if (text.empty()) return {where + " is empty; it should hold " + info.holds + ".", info.kind == EdgeAnswerKind::kName};
    double real = 0;
    int whole = 0;
    // The trimmed text must be one number with nothing after it, so "7000 eV" is refused.
    if ((info.kind == EdgeAnswerKind::kReal && !ParseReal(text, real)) ||
        (info.kind == EdgeAnswerKind::kWhole && !ParseInt(text, whole))) {
      return {where + ": \"" + text + "\" is not a number; it should hold " + info.holds + "."};
    }
  }
  return {};
}

double EdgeRealOf(const EdgeAnswers& list, int line) {
  double v = 0;
  // A line that does not parse, such as one marked '?', leaves v at 0.
  ParseReal(Trimmed(list[line]), v);
  return v;
}

int EdgeWholeOf(const EdgeAnswers& list, int line) {
  int v = 0;
  ParseInt(Trimmed(list[line]), v);
  return v;
}

std::string EdgeNameOf(const EdgeAnswers& list, int line) { return Trimmed(list[line]); }

}  // namespace tivro
