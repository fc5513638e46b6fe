// TIVRODIST's picture: signal, model and residual against k on the left;
// the distribution before and after the last regularisation against R on
// the right; the colour legend above.
#ifndef TIVRO_RDF_RDF_DISPLAY_H_
#define TIVRO_RDF_RDF_DISPLAY_H_

#include <span>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "shared/plot_engine.h"

namespace tivro {

struct RdfPicture {
  std::span<const double> k, y, chi;  // the fit grid
  std::string y_caption;
  std::span<const double> r, before, after;  // the R grid and both curves
};

// "EXAFS CHI(k)", "EXAFS CHI(k)k", or "EXAFS CHI(k)k^" and n.
std::string ChiAxisCaption(int n);

// The axis captions of this program: the horizontal one (font 3, size 2)
// at x = round((x1 + x2 - 12 (length + 2))/2) - 10, y = y2 + 24, the
// vertical one at x = x1 - 68, y = round((y1 + y2 - 12 length)/2); nothing
// cleared first and the text style left vertical afterwards.
void DrawRdfCaptions(Graphics& g, std::string_view x_title, std::string_view y_title,
                     const PlotArea& a);

// Opens the window if it is closed, clears it and draws both panels and the
// legend.
void DrawRdfPicture(Graphics& g, const RdfPicture& p);

}  // namespace tivro

#endif  // TIVRO_RDF_RDF_DISPLAY_H_
