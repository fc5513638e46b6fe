// The work of one chunk of a batch: each spectrum processed in a working
// directory of its own under the output directory, the directory renamed
// to the spectrum's name once the result is complete.
//
// Layout of an output directory OUT:
//   OUT/NAME/          a complete result: the answer file "tivrobatch.dat",
//                      the program's output files, its fixed-name files and
//                      "log.txt", everything the program wrote on its console
//   OUT/NAME.failed/   the same for a spectrum the program refused; the
//                      last line of its log says why
//   OUT/.work/NAME/    a spectrum being processed (left by a killed batch;
//                      --resume removes it and starts the spectrum again)
// The rename is the commit: a result directory is never seen half-written,
// and a spectrum whose directory exists is never processed again.
#ifndef TIVRO_BATCH_BATCH_WORKER_H_
#define TIVRO_BATCH_BATCH_WORKER_H_

#include <functional>
#include <string>
#include <vector>

#include "batch/batch_job.h"

namespace tivro {

inline constexpr const char* kBatchAnswerFile = "tivrobatch.dat";
inline constexpr const char* kBatchLogFile = "log.txt";

// How one run of the program ended: its exit code, everything it wrote on
// its console, and its one-line reason when it failed.
struct RunOutcome {
  int code = 0;
  std::string log;
  std::string reason;
};

// Runs the program in batch mode on the answer file `kBatchAnswerFile` of
// the working directory `work_dir` (an absolute path).
using SpectrumRunner = std::function<RunOutcome(const BatchProgram&, const std::string& work_dir)>;

// Starts the program's executable as a process of its own in `work_dir`,
// its standard input empty.  `program_dir` is where the executables are
// ("" for the PATH).
SpectrumRunner SeparateProcessRunner(const std::string& program_dir);

struct ChunkSettings {
  const BatchProgram* program = nullptr;
  std::vector<std::string> template_lines;
  std::string out_dir;  // absolute
};

// Processes one spectrum (an absolute path) and returns its status line,
// without line end: "ok\tNAME", "skipped\tNAME" (its result already exists)
// or "failed\tNAME\tCODE\tREASON".
std::string ProcessSpectrum(const ChunkSettings& s, const std::string& spectrum, const SpectrumRunner& run);

// The last line of `text` that holds anything but blanks.
std::string LastTextLine(const std::string& text);

}  // namespace tivro

#endif  // TIVRO_BATCH_BATCH_WORKER_H_
