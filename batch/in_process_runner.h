// TIVROEXTRACT's and TIVROEDGE's batch runs inside the worker's own process.
//
// Starting a process costs more than the extraction itself: on the 2-core
// development machine a complete `tivroextract run.dat` takes 9.5 ms, of
// which the extraction is 0.7 ms of CPU (the rest is mostly the dynamic
// loader mapping SDL2's libraries).  A chunk of spectra run here pays the
// start once.  The run is the program's own (RunTivroExtract with the batch
// answer file), in the spectrum's working directory, its console written to
// the log and its early end (Terminate) caught as an exception.
#ifndef TIVRO_BATCH_IN_PROCESS_RUNNER_H_
#define TIVRO_BATCH_IN_PROCESS_RUNNER_H_

#include "batch/batch_worker.h"

namespace tivro {

// The runner for the programs linked into the worker, nullptr for others.
// It changes the working directory of the process while it runs (and
// restores it), so the worker runs one spectrum at a time.
SpectrumRunner InProcessRunner(const BatchProgram& p);

// The program's own check of an answer file, on the template with line 1
// and the output lines filled in: "" when the program would accept it, else
// its one-line message naming `file` and the line.  Programs not linked
// into the worker are not checked here ("").
std::string CheckWithProgram(const BatchProgram& p, const std::vector<std::string>& lines,
                             const std::string& file);

}  // namespace tivro

#endif  // TIVRO_BATCH_IN_PROCESS_RUNNER_H_
