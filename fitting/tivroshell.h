// TIVROSHELL: the multi-shell EXAFS fit, end to end.  Asks for the fit
// parameter file and the back-transform range dR, refuses a fit with more
// free parameters than independent points, shows signal, model and
// residual with their transforms, fits as often as the user wants, offers
// the covariance and correlation matrices and writes the results.
#ifndef TIVRO_FITTING_TIVROSHELL_H_
#define TIVRO_FITTING_TIVROSHELL_H_

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/graphics.h"

namespace tivro {

// The whole dialogue; returns the exit code.  Failures end the program
// through Terminate with one line naming the file and the line.
int RunTivroShell(Console& con, FileSystem& fs, Graphics& g);

}  // namespace tivro

#endif  // TIVRO_FITTING_TIVROSHELL_H_
