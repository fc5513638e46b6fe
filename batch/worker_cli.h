// The command line of tivrobatch-worker, the program the tivrobatch script
// hands each chunk of spectra to (through GNU parallel or a Slurm array):
//
//   tivrobatch-worker check VERB TEMPLATE
//   tivrobatch-worker run VERB TEMPLATE OUT LIST...
//
// `check` says whether the template can drive a batch of VERB (extract,
// edge); `run` processes every spectrum named in the LIST files (one
// absolute path a line) into the output directory OUT and prints one status
// line per spectrum on standard output as soon as it is done (see
// ProcessSpectrum).  TIVROEXTRACT runs inside this process; other programs,
// or all with TIVROBATCH_SEPARATE=1 in the environment, run as processes of
// their own, found beside this program (or in TIVROBATCH_PROGRAMS).
#ifndef TIVRO_BATCH_WORKER_CLI_H_
#define TIVRO_BATCH_WORKER_CLI_H_

#include <string>
#include <vector>

namespace tivro {

int WorkerMain(const std::vector<std::string>& args);

}  // namespace tivro

#endif  // TIVRO_BATCH_WORKER_CLI_H_
