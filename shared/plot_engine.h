// The plot engine: a framed plot area in the graphics window with ticks
// and numeric tick labels, axis titles, and curves drawn in palette colours
// with one of eleven figures.
//
// The data window Xmin..Xmax, Ymin..Ymax is mapped linearly onto the plot
// area, y growing upwards:
//   screen x = left + (X - Xmin)*(right - left)/(Xmax - Xmin)
//   screen y = bottom - (Y - Ymin)*(bottom - top)/(Ymax - Ymin)
// Every coordinate handed to the graphics is rounded half to even (Round of
// shared/numerics.h).  The routines keep no state between calls: each puts
// back the viewport, colour and text style it changed, and shows what it
// drew (Graphics::Flush).
//
// Indices are 0-based: point i of a curve is element i of its arrays.
#ifndef TIVRO_SHARED_PLOT_ENGINE_H_
#define TIVRO_SHARED_PLOT_ENGINE_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"

namespace tivro {

// The plot area in pixels; programs may shift its edges before drawing.
struct PlotArea {
  std::int32_t left = 100;
  std::int32_t top = 20;
  std::int32_t right = kGraphicsMaxX - 20;   // 779
  std::int32_t bottom = kGraphicsMaxY - 50;  // 549
  bool operator==(const PlotArea&) const = default;
};

struct DataWindow {
  double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
};

// A data window the engine can map: all four bounds finite, Xmin < Xmax,
// Ymin < Ymax and both ranges finite.  drawAxes and drawCurve refuse any
// other (an empty range would divide by zero): they draw nothing and
// return false.
bool UsableDataWindow(const DataWindow& window);

// Opens the graphics window (cleared, default state) and returns the
// standard plot area (100, 20)-(779, 549).
PlotArea initPlotWindow(Graphics& g);

// One tick of an axis, as drawAxes places it.
struct AxisTick {
  double value = 0;       // t, accumulated from the first tick by the step
  int counter = 0;        // k: 0 at the major tick nearest the first tick
  int length = 0;         // pixels
  int position = 0;       // px (X axis) or py (Y axis)
  bool drawn = false;     // inside the frame (px < right, py > top)
  bool labelled = false;  // carries its label (and the label fits)
  std::string label;      // the value in 6 characters, 3..0 decimals
};

struct AxisLayout {
  double step = 0;  // between ticks, after halving
  int count = 0;    // n, the estimated number of ticks that decides labels
  int label_chars = 0;  // M, the longest label of the axis
  std::vector<AxisTick> ticks;
};

enum class Axis { kX, kY };
// The ticks of one axis for the data range min..max (min < max, both
// finite) on `area`.  At most kMaxAxisTicks ticks: a range too narrow for
// the precision of its values cannot make the tick loop run away.
constexpr int kMaxAxisTicks = 1000;
AxisLayout LayoutAxis(Axis axis, double min, double max, const PlotArea& area);

// The label of tick value t: 6 characters with 3 decimals below 10 in
// magnitude, 2 below 100, 1 below 1000, otherwise none ("-12.50",
// " 1.500", "  1234"); wider when the value does not fit.
std::string TickLabel(double t);

// Frame, the zero line when `zero_line` is set (only when y = 0 lies
// within the plot area), the ticks and tick labels of both axes, in the
// current colour.  The labels are in font 1 (8 pixels a character).
bool drawAxes(Graphics& g, bool zero_line, const DataWindow& window, const PlotArea& area);

// Figures: 0 nothing, 1 pixel, 2 line from the previous point, 3 cross
// with serifs, 4 diagonal cross, 5 vertical bar, 6 horizontal bar, 7
// circle of radius 2, 8 rectangle, 9 triangle, 10 diamond, 11 filled
// column down to the base line.  Any other number draws nothing.
constexpr int kFigureCount = 12;

struct Curve {
  int figure = 2;
  int colour = kWhite;
  int first = 0;  // first and last element drawn, inclusive
  int last = -1;
  std::span<const double> x;
  std::span<const double> y;
  double marker_width = 0;  // data units, halved sizes of the markers
  double marker_height = 0;
};

// One curve, clipped to the plot area.  A point whose x lies outside
// Xmin..Xmax (or whose y is not a number) is skipped and the next segment
// starts from the last point drawn; y values outside the window are
// clipped.  Refused (nothing drawn, false) when the data window is not
// usable or first/last lie outside the arrays.
bool drawCurve(Graphics& g, const Curve& curve, const DataWindow& window, const PlotArea& area);

// The first curve, then the second; false if either was refused.
bool drawTwoCurves(Graphics& g, const Curve& first, const Curve& second,
                   const DataWindow& window, const PlotArea& area);

struct PixelPoint {
  int x = 0, y = 0;
};

// Pixel coordinates beyond +-kFarPixel lie far outside any picture; held
// there, a coordinate plus or minus a marker half-size stays inside int.
constexpr int kFarPixel = 1 << 29;

// One element of a curve at `current` (viewport coordinates), in `colour`
// (the current colour is put back after): half-sizes d, e of the markers
// and the base line b of the filled columns.  Coordinates and half-sizes
// beyond +-kFarPixel are taken as +-kFarPixel.
void drawFigure(Graphics& g, int figure, PixelPoint previous, PixelPoint current, int d, int e,
                int colour, int base_line);

// Clears the strips left of and below the plot area, then writes the X
// title centred below it and the Y title upwards left of it, in font 3 at
// size 2 (12 pixels a character), in the current colour.  Title modes 0
// and 1 put the X title 24 pixels below the area, others 5 pixels lower.
void drawAxisTitles(Graphics& g, int title_mode, std::string_view x_title,
                    std::string_view y_title, const PlotArea& area);

// The standard plot area split into a left and a right panel side by side
// (TIVROSHELL's and TIVRODIST's k- and R-space panels): the left one half as
// wide, the right one starting 100 pixels after it (room for its Y title
// and tick labels) and as wide as the left one.
struct PanelPair {
  PlotArea left, right;
};
PanelPair SideBySidePanels();

// A line of text in coloured pieces ("BLUE - experiment, GREEN - theory"),
// centred across the picture with its top at `y`, in the current text
// style; the colour is white afterwards.
struct TextPiece {
  std::string_view text;
  int colour;
};
void drawCentredPieces(Graphics& g, int y, std::span<const TextPiece> pieces);

}  // namespace tivro

#endif  // TIVRO_SHARED_PLOT_ENGINE_H_
