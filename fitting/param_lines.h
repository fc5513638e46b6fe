// Reading the line-oriented parameter files of TIVROSHELL and TIVRODIST:
// numbers and names by line, the rest of a line a comment, the first failure
// remembered with the file and the line it names.
#ifndef TIVRO_FITTING_PARAM_LINES_H_
#define TIVRO_FITTING_PARAM_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "fitting/fit_params.h"

namespace tivro {

// The blank-separated words of a line.
std::vector<std::string> Words(std::string_view line);
// `s` without the blanks and tabs around it.
std::string Trim(std::string_view s);

class ParamLineReader {
 public:
  // `text` must outlive the reader; CR LF line ends are read as LF.
  ParamLineReader(std::string_view text, const std::string& path);

  // The first failure: exit `code`, "PATH, line N: what".  Always false.
  bool Fail(int line, int code, const std::string& what);
  int count() const { return static_cast<int>(lines_.size()); }
  // Line `line`, from 1 (the caller checks count()).
  std::string_view Line(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }

  // The first `count` words of `line` as numbers into `out`.
  bool Reals(int line, int count, std::vector<double>& out);
  // The words of `line`, at least `count` of them (`what` names them).
  bool Need(int line, int count, const std::string& what, std::vector<std::string>& words);
  bool Real(int line, const std::string& word, double& value);
  bool Int(int line, const std::string& word, int& value);
  // The whole line, trimmed, as a file name; an empty one is refused.
  bool Name(int line, std::string& out);

  FitError error;

 private:
  std::vector<std::string_view> lines_;
  std::string path_;
};

}  // namespace tivro

#endif  // TIVRO_FITTING_PARAM_LINES_H_
