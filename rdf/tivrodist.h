// TIVRODIST: the model-independent radial distribution of one or two
// shells.  Reads its parameter file, builds the R grid and a starting
// distribution (a Gaussian or a file), computes the kernel, runs the
// regularised iteration as often as the user wants with the picture in the
// graphics window, and writes the fitted signal, the report, the
// distribution and "residual.txt".
#ifndef TIVRO_RDF_TIVRODIST_H_
#define TIVRO_RDF_TIVRODIST_H_

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/graphics.h"

namespace tivro {

// The whole dialogue; returns the exit code.  Failures end the program
// through Terminate with one line naming the file and the line.
int RunTivroDist(Console& con, FileSystem& fs, Graphics& g);

}  // namespace tivro

#endif  // TIVRO_RDF_TIVRODIST_H_
