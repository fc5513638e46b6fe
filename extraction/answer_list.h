// The answer list of TIVROEXTRACT: thirteen text lines, filled in by an
// interactive run and written to "tivroextract.dat"; with its first line
// (the spectrum) and last line (the EXAFS file) filled in, the same file
// drives a batch run.
#ifndef TIVRO_EXTRACTION_ANSWER_LIST_H_
#define TIVRO_EXTRACTION_ANSWER_LIST_H_

#include <array>
#include <string>

namespace tivro {

inline constexpr int kAnswerLines = 13;
inline constexpr std::size_t kAnswerLineLength = 255;

enum AnswerLine : int {
  kLineSpectrum = 1, kLineE1, kLineE0, kLineE2, kLineE3, kLinePower1, kLineKmin, kLineKmax,
  kLineN, kLinePower2, kLineSmoothing, kLineFinalN, kLineOutput,
};

// What each line holds, for the messages that name a bad line.
enum class AnswerKind { kName, kReal, kWhole };
struct AnswerLineInfo {
  AnswerKind kind;
  const char* holds;
};
const AnswerLineInfo& InfoOf(int line);

struct AnswerList {
  std::array<std::string, kAnswerLines> lines;  // line L is lines[L - 1]
  int lines_read = 0;                           // lines the answer file had
  std::string& operator[](int line) { return lines[line - 1]; }
  const std::string& operator[](int line) const { return lines[line - 1]; }
};

// Splits an answer file into its first thirteen lines, each cut to 255
// characters; lines missing at the end stay empty.
AnswerList ParseAnswerFile(const std::string& text);
// The thirteen lines, each with its line end.
std::string AnswerFileText(const AnswerList& list);

// Checks every line a batch run needs, in order.  `message` is "" or one
// line naming the file, the line, what is wrong and what it should hold;
// `name_missing` tells an empty file-name line (refused input) from a
// number that cannot be read.
struct AnswerCheck {
  std::string message;
  bool name_missing = false;
};
AnswerCheck CheckAnswerList(const AnswerList& list, const std::string& file_name);

// The value of a checked line.
double RealOf(const AnswerList& list, int line);
int WholeOf(const AnswerList& list, int line);
// A name line without the blanks around it.
std::string NameOf(const AnswerList& list, int line);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_ANSWER_LIST_H_
