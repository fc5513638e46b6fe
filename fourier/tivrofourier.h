// TIVROFOURIER: Fourier analysis of EXAFS.  Each pass either transforms an
// EXAFS signal chi(k) into R-space (FT) or transforms a recorded Fourier
// transform back into k-space over a chosen R interval (BFT), with its
// plots in the graphics window, until the user quits.
#ifndef TIVRO_FOURIER_TIVROFOURIER_H_
#define TIVRO_FOURIER_TIVROFOURIER_H_

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/graphics.h"
#include "shared/spectrum_files.h"

namespace tivro {

// What the program holds from pass to pass: the arrays filled by the last
// successful reading of each kind of file.  A pass whose file picker is
// left without a choice works on them.
struct FourierSession {
  FourierSession(Console& console, FileSystem& file_system, Graphics& graphics);

  Console& con;
  FileSystem& fs;
  Graphics& g;
  SpectrumFileSettings files;
  Spectrum signal;          // chi(k) of the FT
  Spectrum amplitude;       // scattering amplitude against k
  Spectrum central;         // central-atom phase shift against k
  Spectrum backscattering;  // backscattering-atom phase shift against k
  FTRecord transform;       // the transform of the BFT
};

// The pass settings asked in the main loop.
struct PassSettings {
  int window_type = 0;
  double window_parameter = 0;
  int power = 0;
};

// The main loop; returns the exit code (0 after Quit).
int RunTivroFourier(FourierSession& session);

// The two dialogues of a pass.
void RunForwardPass(FourierSession& session, const PassSettings& pass);
void RunBackPass(FourierSession& session, const PassSettings& pass);

}  // namespace tivro

#endif  // TIVRO_FOURIER_TIVROFOURIER_H_
