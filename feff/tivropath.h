// tivropath: one FEFF scattering-path file (feffNNNN.dat) into the suite's
// amplitude, phase and chi(k) files on the 500-point k grid.
//
//   tivropath [feffNNNN.dat]     (without a name it asks for one)
//
// Writes "amp", "pha" and "chi" + the name without its first four
// characters.  Exit codes: 0 done; kExitNoSuchFile the file does not exist;
// kExitBadData the file is refused (not a FEFF path file, no data, too many
// points, k not increasing, tables not finite) and nothing is written;
// kExitBadNumber a number in it cannot be read; the run-time error codes of
// file_system.h when a file cannot be read or written.
#ifndef TIVRO_FEFF_TIVROPATH_H_
#define TIVRO_FEFF_TIVROPATH_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/program_main.h"

namespace tivro {

// Width of the program's own title box, and the length a name is cut to.
constexpr int kTivropathBoxWidth = 41;
constexpr int kTivropathNameLength = 255;

// The title box: a row of 41 asterisks, each text centred between "*" and
// "*" (an odd blank to the right), a closing row.
std::vector<std::string> TivropathTitleLines();

// Clears the console and shows the title box and the usage note in yellow,
// then sets white.
void ShowTivropathStart(Console& con);

// The whole dialogue; returns the exit code or ends the program early.
int RunTivropath(Platform& platform);

}  // namespace tivro

#endif  // TIVRO_FEFF_TIVROPATH_H_
