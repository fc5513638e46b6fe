// The answer list of TIVROEDGE: eleven text lines, filled in by an
// interactive run and written to "tivroedge.dat"; with its first line (the
// spectrum) filled in, the same file drives a batch run.  A line starting
// with "?" is answered at the keyboard during the batch run instead.
#ifndef TIVRO_XANES_EDGE_ANSWERS_H_
#define TIVRO_XANES_EDGE_ANSWERS_H_

#include <array>
#include <string>

namespace tivro {

inline constexpr int kEdgeAnswerLines = 11;
inline constexpr std::size_t kEdgeAnswerLineLength = 255;

enum EdgeLine : int {
  kEdgeSpectrum = 1, kEdgeE1, kEdgeE0, kEdgeE2, kEdgePower, kEdgeEmin, kEdgeEmax, kEdgePoints,
  kEdgeXanesFile, kEdgeFirstFile, kEdgeSecondFile,
};

enum class EdgeAnswerKind { kName, kReal, kWhole };
struct EdgeLineInfo {
  EdgeAnswerKind kind;
  const char* holds;
};
const EdgeLineInfo& EdgeInfoOf(int line);

struct EdgeAnswers {
  std::array<std::string, kEdgeAnswerLines> lines;  // line L is lines[L - 1]
  int lines_read = 0;
  std::string& operator[](int line) { return lines[line - 1]; }
  const std::string& operator[](int line) const { return lines[line - 1]; }
};

// The first eleven lines of an answer file, each cut to 255 characters
// (a "\r" before the line end dropped).
EdgeAnswers ParseEdgeAnswers(const std::string& text);
// The eleven lines, each with its line end.
std::string EdgeAnswersText(const EdgeAnswers& list);

// Whether a batch run asks this line at the keyboard.
bool AskedAtKeyboard(const EdgeAnswers& list, int line);

// Checks every line a batch run needs, in order, except those asked at the
// keyboard.  `message` is "" or one line naming the file, the line, what is
// wrong and what it should hold; `refused` tells missing lines and empty
// names (refused input, kExitBadData) from a number that cannot be read
// (kExitBadNumber).
struct EdgeAnswerCheck {
  std::string message;
  bool refused = false;
};
EdgeAnswerCheck CheckEdgeAnswers(const EdgeAnswers& list, const std::string& file_name);

// The value of a checked line; a name without the blanks around it.
double EdgeRealOf(const EdgeAnswers& list, int line);
int EdgeWholeOf(const EdgeAnswers& list, int line);
std::string EdgeNameOf(const EdgeAnswers& list, int line);

}  // namespace tivro

#endif  // TIVRO_XANES_EDGE_ANSWERS_H_
