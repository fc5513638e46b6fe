// TIVROSHELL's picture: the signal, the model and the residual against k
// on the left, the moduli and imaginary parts of their transforms on the
// right, and the colour legend above.
#ifndef TIVRO_FITTING_SHELL_DISPLAY_H_
#define TIVRO_FITTING_SHELL_DISPLAY_H_

#include <span>
#include <string>

#include "platform/graphics.h"

namespace tivro {

struct ShellPicture {
  std::span<const double> k, y, fitted;  // whole grid
  int s = 0;                             // first index drawn
  std::string y_caption;
  std::span<const double> r;             // transform grid
  std::span<const double> exp_modulus, exp_im, model_modulus, model_im;
};

// Clears the picture and draws both panels and the legend.
void DrawShellPicture(Graphics& g, const ShellPicture& p);

}  // namespace tivro

#endif  // TIVRO_FITTING_SHELL_DISPLAY_H_
