// Keys S (scale), A (axis titles) and P (PostScript figure) of the
// interactive plot.
#include <cmath>
#include <string>

#include "platform/exit_codes.h"
#include "plotting/graph_text_input.h"
#include "plotting/interactive_plot.h"
#include "shared/text_scanner.h"

namespace tivro::graph {
namespace {

// Returns the first blank-separated word, or an empty string when the text is all blanks. For "
// 3.5 m", a = 2 and b = 5, giving "3.5"; with no blank after the word, the rest of the text is
// taken.
std::string FirstWord(const std::string& text) {
  const auto a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = text.find(' ', a);
  return text.substr(a, b == std::string::npos ? b : b - a);
}

// The message row of the scale box.
constexpr int kScaleMessageRow = 42;

// Clears the 30 message cells first, so a shorter message leaves no tail of a longer one. Restores
// the caller's colour, so the next prompt is not drawn in colour 12.
void ScaleMessage(Graphics& g, const std::string& text) {
  ClearTextCells(g, 2, kScaleMessageRow, 30);
  const int kept = g.GetColour();
  g.SetColour(12);
  g.OutTextXY(2, kScaleMessageRow, text);
  g.SetColour(kept);
}

// Asks one bound until it is a number and, with `below`, lies above it
// with a finite span between them.
double AskBound(GraphSession& s, int row, const char* prompt, const double* below, const char* order) {
  for (;;) {
    ClearTextCells(s.g, 2, row, 30);
    const std::string answer = graphTextInput(s.con, s.g, 2, row, prompt);
    double v = 0;
    // Only the first word is parsed, so text after a blank is ignored.
    if (!ParseReal(FirstWord(answer), v)) {
      ScaleMessage(s.g, "Not a number: type it again.");
      continue;
    }
    // The span test also rejects bounds whose difference overflows, as with a minimum of -1e308
    // and a maximum of 1e308, where v - *below is infinite.
    if (below != nullptr && !(v > *below && std::isfinite(v - *below))) {
      ScaleMessage(s.g, order);
      continue;
    }
    // A valid answer clears any error message left by an earlier try.
    ClearTextCells(s.g, 2, kScaleMessageRow, 30);
    return v;
  }
}

}  // namespace

// Each maximum is asked after its minimum and checked against it. The view's window is replaced
// only once all four bounds are valid, so the old window stays in place while the user is still
// typing. The redraw goes to the screen only.
void ScaleKey(GraphSession& s, PlotView& v) {
  OpenPopup(s.windows, 0, 15, 250, 67);
  s.g.SetColour(15);
  DataWindow w;
  w.xmin = AskBound(s, 2, "Enter Xmin: ", nullptr, "");
  w.xmax = AskBound(s, 12, "Enter Xmax: ", &w.xmin, "Xmax must lie above Xmin.");
  w.ymin = AskBound(s, 22, "Enter Ymin: ", nullptr, "");
  w.ymax = AskBound(s, 32, "Enter Ymax: ", &w.ymin, "Ymax must lie above Ymin.");
  ClosePopup(s.windows);
  v.window = w;
  FullRedraw(s, v, nullptr);
}

void AxisKey(GraphSession& s) {
  OpenPopup(s.windows, 100, 15, 600, 37);
  s.g.SetColour(15);
  s.x_title = graphTextInput(s.con, s.g, 2, 2, "Enter label for X-axis: ");
  s.y_title = graphTextInput(s.con, s.g, 2, 12, "Enter label for Y-axis: ");
  ClosePopup(s.windows);
}

namespace {

// Asks until the name is non-blank once trailing blanks are cut; leading blanks stay. Then appends
// ".ps" when SplitPath finds no extension, so "fig" becomes "fig.ps".
std::string AskPsName(GraphSession& s) {
  OpenPopup(s.windows, 280, 15, 665, 29);
  s.g.SetColour(15);
  std::string name;
  while (name.empty()) {
    ClearWindow(s.windows, 1);
    BorderWindow(s.windows, 1, 15);
    name = graphTextInput(s.con, s.g, 2, 2, "Enter name of file: ");
    const auto last = name.find_last_not_of(' ');
    name = last == std::string::npos ? std::string() : name.substr(0, last + 1);
  }
  ClosePopup(s.windows);
  if (SplitPath(name).extension.empty()) name += ".ps";
  return name;
}

}  // namespace

// The whole figure is built in memory in this order: the prologue, the full redraw to screen and
// sink together, the axis titles, the zero line when enabled, and the trailer. The prologue
// defines the abbreviations the body uses, and the trailer must come last.
void PrintKey(GraphSession& s, PlotView& v) {
  OpenPopup(s.windows, 280, 15, 530, 60);
  s.g.SetColour(15);
  s.g.OutTextXY(2, 2, " Output to: ");
  s.g.OutTextXY(2, 14, "   1. PostScript File B/W");
  s.g.OutTextXY(2, 26, "   2. PostScript File Color");
  s.g.Flush();
  const char mode = WaitForKey(s.con, "12");
  ClosePopup(s.windows);
  const std::string name = AskPsName(s);
  DefWindow(s.windows, 1, 0, 0, 639, 8);
  ClearWindow(s.windows, 1);

  PsSink ps;
  ps.colour_mode = mode == '2';
  writeProlog(ps);
  FullRedraw(s, v, &ps);
  Painter p = ViewPainter(s, v, &ps);
  s.g.SetColour(p.ink);
  const PlotArea a = GraphPlotArea();
  drawAxisTitles(p, s.x_title, s.y_title, a);
  int row = 0;
  if (v.zero_line && ZeroLineRow(v.window, a, row)) {
    s.g.SetColour(3);
    s.g.Line(a.left, row, a.right, row);
    s.g.SetColour(p.ink);
    // The zero line is black in both modes, and its row passes through PsY because the body's y
    // runs upward.
    ps.Line(" 0.000 0.000 0.000 c");
    ps.Line(PsInt(a.left) + PsInt(PsY(row)) + " m " + PsInt(a.right) + PsInt(PsY(row)) + " l " +
            ".5 setlinewidth stroke");
  }
  writeTrailer(ps);
  s.g.Flush();
  // The figure is written in one piece once complete, so a failure never
  // leaves half a figure under the name.
  const int code = s.fs.Write(name, ps.text);
  if (code != 0) {
    Refuse(s.con, "The PostScript file " + name + " could not be written (error " + std::to_string(code) + ").");
  } else {
    s.con.WriteLine("PostScript file written: " + name);
  }
}

}  // namespace tivro::graph
