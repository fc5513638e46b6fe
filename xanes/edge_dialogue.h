// The dialogue helpers of TIVROEDGE that make an interactive and a batch run
// one code path: numbers and names come from the keyboard or from their
// answer line (a line starting with "?" is asked at the keyboard), single-
// key questions from the keyboard or answered N, and a value that makes a
// step impossible is refused (asked again, or in batch mode the end of the
// run).
#ifndef TIVRO_XANES_EDGE_DIALOGUE_H_
#define TIVRO_XANES_EDGE_DIALOGUE_H_

#include <span>
#include <string>
#include <string_view>

#include "xanes/tivroedge.h"

namespace tivro {

// Whether this answer is typed at the keyboard (interactive, or a "?" line).
bool FromKeyboard(const EdgeSession& s, int line);

// A real answer: typed after `prompt` and stored in its answer line in the
// default real layout, or taken from the line in batch mode.  A "?" line
// waits for the value with the prompt printed only when `prompt_on_query`.
double AnswerReal(EdgeSession& s, int line, std::string_view prompt, bool prompt_on_query);
int AnswerWhole(EdgeSession& s, int line, std::string_view prompt, bool prompt_on_query);

// A refused value: one line in light red (the caller asks again); in batch
// mode the run ends with kExitBadData and the line, naming the answer line.
void Refuse(EdgeSession& s, int line, const std::string& why);

// Prints `question` and ends the line, waits for any key (batch: N without
// printing), prints it in upper case and ends the line.  Returns it.
char AskAnyKey(EdgeSession& s, std::string_view question);

// An empty line and the step header in yellow, then white.
void StepHeader(EdgeSession& s, std::string_view header);

// Records a result curve: in batch mode under its answer line's name;
// otherwise an empty line and `title` in yellow, "Enter filename: " in
// white, the name typed (stored in the answer line).  One line names the
// file written.
// `x_column` holds the energies formatted by FormatColumn (sci_lines.h).
void RecordCurve(EdgeSession& s, int line, const char* title, const std::string& x_column,
                 std::span<const double> y);

// In autosave mode: an empty line, `title`, "Enter filename: ", a name,
// and the curve written at once.
void OfferCurve(EdgeSession& s, const char* title, std::span<const double> x, std::span<const double> y);

}  // namespace tivro

#endif  // TIVRO_XANES_EDGE_DIALOGUE_H_
