// One spectrum of a batch: which program processes it, the answer file made
// for it from the batch's template, and the names of what it writes.
//
// A batch run of TIVROEXTRACT or TIVROEDGE reads one answer file whose first
// line names the spectrum and whose output lines name the files it records;
// it also writes fixed-name files ("correct.txt", "mu_1.txt", "mu0_1.txt")
// in its working directory.  A batch over many spectra therefore gives each
// spectrum a working directory of its own and an answer file that is the
// template with line 1 and the output lines replaced.
#ifndef TIVRO_BATCH_BATCH_JOB_H_
#define TIVRO_BATCH_BATCH_JOB_H_

#include <string>
#include <vector>

namespace tivro {

// An output line of an answer file and the suffix of the file it names
// (the spectrum's name, then the suffix).
struct OutputLine {
  int line;
  const char* suffix;
};

// How a batch drives one program.
struct BatchProgram {
  const char* verb;        // "extract": the word on tivrobatch's command line
  const char* executable;  // "tivroextract"
  int answer_lines;        // lines of its answer file
  std::vector<OutputLine> outputs;
};

// The programs a batch can drive, one row each; nullptr for an unknown verb.
const std::vector<BatchProgram>& BatchPrograms();
const BatchProgram* FindBatchProgram(const std::string& verb);

// The name of a spectrum inside a batch: its file name without directory and
// without its last extension ("/data/run 7/s0001.txt" -> "s0001").  A name
// that starts with a dot keeps it ("/data/.x" -> ".x").
std::string SpectrumName(const std::string& path);

// The template's lines (at most `p.answer_lines`, each without its line
// end; a template shorter than that leaves the missing lines empty).
std::vector<std::string> TemplateLines(const BatchProgram& p, const std::string& text);

// Why a template cannot drive a batch, or "" when it can: a line the run
// needs (other than line 1 and the output lines, which the batch fills in)
// is empty, or asks for the keyboard with a leading '?' (a batch has none).
// `file` names the template in the message.
std::string CheckTemplate(const BatchProgram& p, const std::vector<std::string>& lines,
                          const std::string& file);

// The answer file of one spectrum: the template with line 1 set to
// `spectrum_path` and each output line to the spectrum's name and suffix.
std::string AnswerFileFor(const BatchProgram& p, const std::vector<std::string>& lines,
                          const std::string& spectrum_path);

// The file names a complete result holds besides the fixed-name files.
std::vector<std::string> OutputNames(const BatchProgram& p, const std::string& spectrum_path);

// Answer lines hold at most this many characters: a longer spectrum path
// would be cut by the program, so such a spectrum is refused.
inline constexpr std::size_t kMaxAnswerLine = 255;

}  // namespace tivro

#endif  // TIVRO_BATCH_BATCH_JOB_H_
