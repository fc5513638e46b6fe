#include "batch/batch_job.h"

namespace tivro {

// Built once on first call; FindBatchProgram hands out pointers into this vector, which stay valid
// for the rest of the process.
const std::vector<BatchProgram>& BatchPrograms() {
  // Answer-file layouts: TIVROEXTRACT line 13 is the chi(k)*k^n file;
  // TIVROEDGE lines 9, 10, 11 are the XANES and its two derivatives.
  static const std::vector<BatchProgram> programs = {
      {"extract", "tivroextract", 13, {{13, ".chi"}}},
      {"edge", "tivroedge", 11, {{9, "_xanes.txt"}, {10, "_d1.txt"}, {11, "_d2.txt"}}},
  };
  return programs;
}

const BatchProgram* FindBatchProgram(const std::string& verb) {
  // Linear scan where the first row whose verb matches wins; an unknown verb such as "fourier"
  // gives nullptr.
  for (const BatchProgram& p : BatchPrograms()) {
    if (verb == p.verb) return &p;
  }
  return nullptr;
}

std::string SpectrumName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  // The dot > 0 test keeps a leading dot: ".hidden" stays whole, while "..x" has its last dot at
  // index 1 and becomes ".".
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return base;
}

std::vector<std::string> TemplateLines(const BatchProgram& p, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // Stops after answer_lines lines, so extra template lines are dropped, and a final newline ends
  // the loop with pos == size instead of adding an empty line. "a\nb" gives "a" and "b", and the
  // resize below pads to 13 for extract.
  while (pos < text.size() && static_cast<int>(lines.size()) < p.answer_lines) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // A CR is stripped so that templates saved with CRLF line ends give the same answers.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  lines.resize(p.answer_lines);
  return lines;
}

namespace {

bool FilledByBatch(const BatchProgram& p, int line) {
  if (line == 1) return true;
  for (const OutputLine& o : p.outputs) {
    if (o.line == line) return true;
  }
  return false;
}

}  // namespace

std::string CheckTemplate(const BatchProgram& p, const std::vector<std::string>& lines,
                          const std::string& file) {
  // Reads lines[line - 1] for every line up to answer_lines, so `lines` must be at least that
  // long, as TemplateLines makes it; only the first offending line is reported.
  for (int line = 1; line <= p.answer_lines; ++line) {
    if (FilledByBatch(p, line)) continue;
    const std::string& text = lines[line - 1];
    // Leading blanks are skipped, so " 6000" passes and " ?" is still caught.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
      return file + ", line " + std::to_string(line) + ": empty; the template needs every answer of a " +
             p.executable + " batch run except line 1 and the output names.";
    }
    if (text[first] == '?') {
      return file + ", line " + std::to_string(line) +
             ": '?' asks for the keyboard, which a batch does not have; put the value in the template.";
    }
  }
  return "";
}

std::string AnswerFileFor(const BatchProgram& p, const std::vector<std::string>& lines,
                          const std::string& spectrum_path) {
  std::vector<std::string> out = lines;
  // Padding lets a short `lines` work and keeps out[o.line - 1] in range for the table's output
  // lines.
  out.resize(p.answer_lines);
  out[0] = spectrum_path;
  const std::string name = SpectrumName(spectrum_path);
  for (const OutputLine& o : p.outputs) out[o.line - 1] = name + o.suffix;
  std::string text;
  // Every line, the last included, ends in "\n".
  for (const std::string& l : out) text += l + "\n";
  return text;
}

std::vector<std::string> OutputNames(const BatchProgram& p, const std::string& spectrum_path) {
  std::vector<std::string> names;
  const std::string name = SpectrumName(spectrum_path);
  for (const OutputLine& o : p.outputs) names.push_back(name + o.suffix);
  return names;
}

}  // namespace tivro
