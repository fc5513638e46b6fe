// TIVROGRAPH's own drawing routines: axes with ticks and labels, curves
// made of one of twelve figures, axis titles.  Each draws on the screen
// and, while a PostScript file is being written (Painter::ps), appends the
// same element to it (postscript.h).
//
// Screen coordinates are pixels of the 800 x 600 window, y downwards.  The
// data window maps linearly onto the plot area, y upwards.  Indices of the
// point arrays are 0-based.
#ifndef TIVRO_PLOTTING_GRAPH_DRAWING_H_
#define TIVRO_PLOTTING_GRAPH_DRAWING_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "plotting/postscript.h"
#include "shared/plot_engine.h"

namespace tivro::graph {

// Where the routines draw.  `ink` is the colour of frame, ticks and texts
// and `paper` the background: white on black, or black on white in the
// inverse view of the interactive plot.
struct Painter {
  Graphics& g;
  PsSink* ps = nullptr;  // set while a PostScript file is written
  int ink = 15;
  int paper = 0;
};

// The screen colour a curve of colour c is drawn in: white and black
// change places on white paper.
int InkFor(const Painter& p, int colour);

// Fills the current viewport with the paper colour.
void ClearToPaper(Painter& p);

// One tick of an axis.
struct GraphTick {
  double value = 0;   // t
  int counter = 0;    // k, 0 at the major tick nearest the first tick
  int length = 0;     // pixels
  bool labelled = false;
  std::string label;  // t in 6 characters, 3..0 decimals
};

struct GraphAxis {
  double step = 0;      // between ticks, after halving
  int n = 0;            // the estimated tick count that spaces the labels
  int label_chars = 0;  // M, the longest label
  std::vector<GraphTick> ticks;
};

// At most this many ticks an axis: t is first + i*step for an integer i,
// so a window narrower than the spacing of its values (the ratio of two
// nearly identical spectra) cannot make the loop run for ever.
constexpr int kMaxGraphTicks = 1000;

// The ticks of one axis for min..max (min < max, both finite, checked by
// the caller) in a plot `plot_height` pixels high.  The X axis takes the
// decade of the span by truncation, the Y axis by rounding.
GraphAxis LayoutGraphAxis(bool y_axis, double min, double max, int plot_height);

// Frame, ticks and labels in the current colour.  A window whose spans
// are not positive and finite draws nothing and returns false.
bool drawAxes(Painter& p, const DataWindow& w, const PlotArea& a);

// How one spectrum is drawn.
struct CurveStyle {
  int dash = 0;       // PostScript dash pattern 1..5, other values solid
  int figure = 2;     // 0..12; others are taken as 0 (nothing drawn)
  int colour = 15;    // screen palette number
  int fillShade = 0;  // 0..11; others are taken as 0
};

// Points first..last (inclusive, 0-based, within the arrays) of x, y; a
// point outside the data window is not drawn, but the next line starts
// from it.  Marker sizes are half-sizes in data units.
bool drawCurve(Painter& p, const CurveStyle& style, int first, int last, std::span<const double> x,
               std::span<const double> y, const DataWindow& w, double marker_x, double marker_y,
               const PlotArea& a);

struct Pixel {
  int x = 0, y = 0;
};

// One element of a curve in viewport coordinates: the previous and the
// current point, half-sizes d and e, the base line of the bars.  `a` is
// where the viewport lies in the picture (for the PostScript coordinates).
void drawFigure(Painter& p, const CurveStyle& style, Pixel previous, Pixel current, int d, int e,
                int base_line, const PlotArea& a);

// Clears the strips left of and below the plot area and writes the X title
// below and the Y title upwards left of it.
void drawAxisTitles(Painter& p, std::string_view x_title, std::string_view y_title, const PlotArea& a);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_GRAPH_DRAWING_H_
