// Pop-up windows inside the graphics window: a program opens a numbered
// rectangle over the plot, draws into it (prompts, menus, legends), moves
// it and closes it again, whereupon the picture it covered comes back
// pixel for pixel.
//
// Windows are numbered 1 to 6.  Misuse ends the program through ErrorExit
// (shared/console_dialogue.h) naming the routine: a number outside 1..6
// (any routine), a window that is not defined (SizeWindow, SelWindow,
// ClearWindow, BorderWindow, MovWindow; DelWindow reports as SizeWindow),
// and corners that are inverted or outside the picture (DefWindow).
#ifndef TIVRO_SHARED_GRAPH_WINDOWS_H_
#define TIVRO_SHARED_GRAPH_WINDOWS_H_

#include <array>

#include "platform/console.h"
#include "platform/graphics.h"

namespace tivro {

constexpr int kGraphWindowCount = 6;

struct GraphWindow {
  bool defined = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // picture pixels, inclusive
  bool operator==(const GraphWindow&) const = default;
};

// The windows of one graphics window, with the pictures they cover.
struct GraphWindows {
  GraphWindows(Graphics& g, Console& c) : graphics(g), console(c) {}

  Graphics& graphics;
  Console& console;  // where ErrorExit reports
  std::array<GraphWindow, kGraphWindowCount> table{};
  std::array<Image, kGraphWindowCount> covered{};  // the picture under each
  Image scratch;  // a window's own contents while MovWindow moves it
};

// Defines window i over the rectangle (x1, y1)-(x2, y2) and saves the
// picture under it.  Defining a defined window again saves the picture
// anew; the one saved before is lost.
void DefWindow(GraphWindows& w, int i, int x1, int y1, int x2, int y2);
// The corners of window i.
GraphWindow SizeWindow(GraphWindows& w, int i);
// Confines drawing to window i (clipped), coordinates from its top-left.
void SelWindow(GraphWindows& w, int i);
// Clears window i to colour 0; the viewport stays as it was.
void ClearWindow(GraphWindows& w, int i);
// Draws the rectangle of window i in `colour`; colour and viewport stay.
void BorderWindow(GraphWindows& w, int i, int colour);
// Moves window i with its contents by (dx, dy), the covered picture coming
// back at the old place.  A move that would take any corner outside the
// picture leaves the window where it is, contents intact.
void MovWindow(GraphWindows& w, int i, int dx, int dy);
// Puts back the picture under window i and forgets the window; drawing
// then uses whole-picture coordinates (the viewport is the whole picture).
void DelWindow(GraphWindows& w, int i);

}  // namespace tivro

#endif  // TIVRO_SHARED_GRAPH_WINDOWS_H_
