// The plots of TIVROEXTRACT: the spectrum in energy with its markers, the
// weighted signal in k, and the Fourier-transform check of a zero-line.
// Each clears the whole window first and shows the file title on top.
#ifndef TIVRO_EXTRACTION_EXTRACT_PLOTS_H_
#define TIVRO_EXTRACTION_EXTRACT_PLOTS_H_

#include <span>
#include <string>
#include <vector>

#include "extraction/extract_steps.h"
#include "platform/graphics.h"
#include "shared/plot_engine.h"

namespace tivro {

// The plot area of every TIVROEXTRACT plot: (100, 30)-(749, 549).
PlotArea ExtractPlotArea();

struct EnergyMarker {
  double energy = 0;
  const char* label = "";  // "E_1", "E_0", "E_2", "E_3"
};

struct YCurve {
  std::span<const double> y;
  int colour = 0;
};

// Energy plot: x from E[0] to E[last], y from ymin to ymax.
void DrawEnergyPlot(Graphics& g, const PlotArea& area, const std::string& file_title,
                    std::span<const double> E, const std::vector<YCurve>& curves, double ymin,
                    double ymax, const std::vector<EnergyMarker>& markers);

// The k-plot of the weighted signal, with the zero line; n in the y title.
void DrawKPlot(Graphics& g, const PlotArea& area, const std::string& file_title,
               std::span<const double> k, std::span<const double> chi_w, int n);

// Left: chi_w (blue) and the zero-line mu0_3 (red) against k; right: the
// moduli of the transforms with and without it; a legend on top.
void DrawFourierCheck(Graphics& g, const PlotArea& area, std::span<const double> k,
                      std::span<const double> chi_w, std::span<const double> mu0_3, int n,
                      const FTCheck& ft);

// Column of energy e on the plot area for the x-range E_first..E_last.
int MarkerColumn(double e, double first, double last, const PlotArea& area);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_EXTRACT_PLOTS_H_
