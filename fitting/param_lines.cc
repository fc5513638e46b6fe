/*
 * Splits a parameter file into lines once and reads numbers, words and names by 1-based line
 * number. Each reader returns false on a bad line and keeps only the first failure in error, so
 * callers can chain reads with && and report one message naming the file and line.
 */
#include "fitting/param_lines.h"

#include <sstream>

#include "platform/exit_codes.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

// Each '\n' ends a line and one trailing '\r' is dropped; a last line without '\n' is kept, but a
// final '\n' adds no empty line, so "a\nb\n" gives two lines. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

}  // namespace

// Stream extraction splits on any whitespace and never yields an empty word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

ParamLineReader::ParamLineReader(std::string_view text, const std::string& path)
    : lines_(SplitLines(text)), path_(path) {}

// Later failures leave error as it is, so the message names the first bad line.
bool ParamLineReader::Fail(int line, int code, const std::string& what) {
  if (error.ok()) error = {code, path_ + ", line " + std::to_string(line) + ": " + what};
  return false;
}

// out holds count zeros first, so after a failure the earlier entries are parsed and the rest 0;
// words past count are ignored.
bool ParamLineReader::Reals(int line, int count, std::vector<double>& out) {
  const auto words = Words(Line(line));
  out.assign(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(words.size())) {
      return Fail(line, kExitBadNumber,
                  "expected " + std::to_string(count) + " numbers, found " + std::to_string(words.size()));
    }
    if (!Real(line, words[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

bool ParamLineReader::Need(int line, int count, const std::string& what, std::vector<std::string>& words) {
  words = Words(Line(line));
  if (static_cast<int>(words.size()) >= count) return true;
  return Fail(line, kExitBadNumber, "expected " + what + ", found " + std::to_string(words.size()) + " numbers");
}

bool ParamLineReader::Real(int line, const std::string& word, double& value) {
  // Fail runs only when parsing fails and itself returns false, so the result is ParseReal's.
  return ParseReal(word, value) || Fail(line, kExitBadNumber, "\"" + word + "\" is not a number");
}

bool ParamLineReader::Int(int line, const std::string& word, int& value) {
  return ParseInt(word, value) || Fail(line, kExitBadNumber, "\"" + word + "\" is not a whole number");
}

bool ParamLineReader::Name(int line, std::string& out) {
  out = Trim(Line(line));
  // A blank or whitespace-only line trims to empty and is refused.
  return !out.empty() || Fail(line, kExitBadData, "a file name is missing");
}

}  // namespace tivro
