// STEP #5, the cursor display and the recording of the three curves.
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "xanes/edge_dialogue.h"
#include "xanes/edge_plots.h"
#include "xanes/edge_run.h"
#include "xanes/sci_lines.h"

namespace tivro {

void RunGridStep(EdgeSession& s, EdgeData& d) {
  int n = 0;
  // Only a keyboard answer sees the step header and the current and suggested counts from step 4.
  // A batch number is taken as it stands.
  if (FromKeyboard(s, kEdgePoints)) {
    StepHeader(s, "STEP #5: \"Setting of the number of points in XANES\"");
    s.con.WriteLine("Current number of points: " + FormatInt(d.points.n_cur, 3));
    s.con.WriteLine("Suggested new number of points: " + FormatInt(d.points.n_sug, 3));
    n = AnswerWhole(s, kEdgePoints, "   Enter new number of points for this interval: ", true);
  } else {
    n = EdgeWholeOf(s.answers, kEdgePoints);
  }
  // The grid built from n and the step-4 points is the one used by the cursor display and by all
  // three result files.
  d.grid = BuildGrid(d.E, d.xanes, d.points, n);
}

void RunCursorDisplay(EdgeSession& s, const EdgeData& d) {
  if (s.mode.batch) return;
  const XanesGrid& grid = d.grid;
  const int n = static_cast<int>(grid.u.size());
  const CursorPanels panels = DrawCursorDisplay(s.g, s.file_title, grid);
  // The cursor starts at the position CursorStart picks from the first derivative, counted from 1.
  int cur = CursorStart(grid.d1);
  int old = 0;
  for (;;) {
    DrawCursorFrame(s.g, panels, grid, old, cur);
    old = cur;
    int key = s.con.ReadKey();
    // Extended keys are offset by 1000 so their codes never equal plain ones such as kKeyEnter.
    // Only offset keys move the cursor, and any other plain key just redraws.
    if (key == 0) key = 1000 + s.con.ReadKey();  // extended keys apart from plain ones
    // The cursor text is erased at once, before the key is acted on. The next frame then draws the
    // new position over a clear strip.
    DrawCursorText(s.g, grid.u[cur - 1], kBlack);
    if (key == kKeyEnter) break;
    if (key >= 1000) cur = MoveCursor(cur, n, key - 1000);
  }
  s.con.ClearScreen();
  s.con.SetTextColour(kYellow);
  s.con.WriteLine("Last cursor position was " + FormatFixed(grid.u[cur - 1], 10, 2) + " eV.");
  s.con.WriteLine("");
  s.con.SetTextColour(kWhite);
}

void RecordResults(EdgeSession& s, const EdgeData& d) {
  const XanesGrid& g = d.grid;
  // The energies are formatted once and shared by all three files, so every file gets the same
  // first column.
  const std::string u = FormatColumn(g.u);
  RecordCurve(s, kEdgeXanesFile, "*** Saving XANES spectrum ***", u, g.v);
  RecordCurve(s, kEdgeFirstFile, "*** Saving First Derivative ***", u, g.d1);
  RecordCurve(s, kEdgeSecondFile, "*** Saving Second Derivative ***", u, g.d2);
}

}  // namespace tivro
