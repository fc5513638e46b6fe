// The dialogue helpers of TIVROEXTRACT that make an interactive and a batch
// run one code path: numbers come from the keyboard or from their answer
// line, single-key questions from the keyboard or answered N, and a value
// that makes a step impossible is refused (asked again, or in batch mode
// the end of the run).
#ifndef TIVRO_EXTRACTION_EXTRACT_DIALOGUE_H_
#define TIVRO_EXTRACTION_EXTRACT_DIALOGUE_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extraction/tivroextract.h"

namespace tivro {

// A real answer: typed after `prompt` (and stored in its answer line in
// the 24-character layout), or in batch mode taken from the line, the
// prompt printed on a line of its own when `echo_batch`.
double AskRealAnswer(ExtractSession& s, int line, std::string_view prompt, bool echo_batch = true);
int AskWholeAnswer(ExtractSession& s, int line, std::string_view prompt, bool echo_batch = true);

// A refused value: one line in light red (the caller asks again); in batch
// mode the run ends with kExitBadData and the line, naming the answer line.
void Refuse(ExtractSession& s, int line, const std::string& why);

// "Any key" questions: prints `question` and ends the line, waits for a
// key (batch: N), prints it in upper case and ends the line.  Returns it.
char AskAnyKey(ExtractSession& s, std::string_view question, bool print_in_batch = true);

// The step header in yellow (and an empty line after it when asked).
void StepHeader(ExtractSession& s, std::string_view header, bool empty_line_after);

// Records a curve under a typed name: prints `title` on a line, reads the
// name, writes the file, names it on a line, and offers to record the same
// points under another name ("Do you want to repeat recording ?(y/n) ").
void RecordCurve(ExtractSession& s, const char* title, std::span<const double> x,
                 std::span<const double> y);

// With the full-output switch: offers a curve for saving under its title.
void OfferCurve(ExtractSession& s, const char* title, std::span<const double> x,
                std::span<const double> y);

// Writes a fixed-name file, then one line naming it.
void WriteFixedFile(ExtractSession& s, const std::string& name, std::span<const double> x,
                    std::span<const double> y);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_EXTRACT_DIALOGUE_H_
