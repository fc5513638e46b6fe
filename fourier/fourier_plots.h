// The plots of TIVROFOURIER: each redraw clears the whole window and draws
// the frame, ticks, labels and zero line in cyan, the axis titles, and the
// curves in their colours.
#ifndef TIVRO_FOURIER_FOURIER_PLOTS_H_
#define TIVRO_FOURIER_FOURIER_PLOTS_H_

#include <span>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shared/plot_engine.h"

namespace tivro {

extern const char* const kTitleK;      // "Wavenumber k (1/Å)"
extern const char* const kTitleR;      // "Distance R (Å)"
extern const char* const kTitleExafs;  // "EXAFS"
extern const char* const kTitleFT;     // "Fourier Transform"

struct PlotCurve {
  std::span<const double> x, y;
  int colour = 0;
  int figure = 2;  // line; 1 for single pixels
};

// Clears the window and draws axes for `window`, the titles and the curves.
void RedrawPlot(Graphics& g, const PlotArea& area, const DataWindow& window,
                const std::string& x_title, const std::string& y_title,
                const std::vector<PlotCurve>& curves);

// The smallest and largest of one or more curves' values.
struct Range {
  double min = 0, max = 0;
};
Range RangeOf(std::initializer_list<std::span<const double>> values);

}  // namespace tivro

#endif  // TIVRO_FOURIER_FOURIER_PLOTS_H_
