// Glitch removal in k-space: four markers set with a cursor line bound a
// clean interval on each side of a narrow spurious feature; the points
// between the two inner markers are replaced by the interpolating spline,
// or a least-squares polynomial, through the two clean intervals.
#ifndef TIVRO_EXTRACTION_GLITCH_REMOVAL_H_
#define TIVRO_EXTRACTION_GLITCH_REMOVAL_H_

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "shared/plot_engine.h"

namespace tivro {

// Point indices from 0: clean intervals m1..m2 and m3..m4, points m2..m3
// replaced.
struct GlitchMarkers {
  int m1 = 0, m2 = 0, m3 = 0, m4 = 0;
};

// Sorts the four markers as set; an interval of one point grows by one
// point outwards (inwards at the end of the data) so that each side keeps
// two points inside 0..n-1.  Returns an error line when the inner markers
// do not enclose the glitch (m2 >= m3: the two sides would share points).
std::string ArrangeMarkers(std::array<int, 4> set, int n, GlitchMarkers& out);

// Replaces y[m2..m3] by the spline (spline = true) or the polynomial of
// power p (clamped to 0..15 and to the support's points - 1) through the
// support points m1..m2 and m3..m4.
void ReplaceGlitch(std::span<const double> k, std::vector<double>& y, const GlitchMarkers& m,
                   bool spline, int p);

// The dialogue: the cursor line moved with the left and right arrows (20
// points with Ctrl), space sets a marker; then spline or polynomial.
// Markers that overlap are refused with a line and set again.
void GlitchRemoval(Console& con, Graphics& g, const PlotArea& area, std::span<const double> k,
                   std::vector<double>& y);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_GLITCH_REMOVAL_H_
